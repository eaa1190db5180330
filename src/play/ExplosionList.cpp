/*
 * Keeps explosions in fixed arrays of 500 places, fed from the board's queue by drain and all
 * drawn each frame.
 */
#include "play/ExplosionList.h"

#include "kit/Animations.h"

namespace qm {

ExplosionList::ExplosionList() = default;

ExplosionList::~ExplosionList() = default;

void ExplosionList::add(Int x, Int y) {
    // Beyond 500 explosions the places are taken again oldest first.
    const auto place = static_cast<std::size_t>(added_ % Capacity);
    columns[place] = x;
    rows[place] = y;
    // A reused place gets a fresh animation, which starts over.
    anims[place] = std::make_shared<ExplosionAnim>();
    ++added_;
    if (count < Capacity) ++count;
}

void ExplosionList::drain(platform::Queue<CellPos>& queue) {
    for (;;) {
        const CellPos cell = platform::_getQueue(queue);
        // A negative cell is the marker; putting it back lets the next drain stop there again.
        if (cell.x < 0 || cell.y < 0) break;
        add(cell.x, cell.y);
    }
    platform::_addQueue(queue, CellPos{-1, -1});
}

void ExplosionList::draw(Point origin, Int scroll) {
    for (Int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // For example, origin.x 0 and column 3 give 2 * (48 - 16) = 64.
        anims[k]->draw(2 * (origin.x + 16 * columns[k] - 16),
                       2 * (origin.y + 16 * rows[k] - 16 - scroll));
    }
}

}  // namespace qm
