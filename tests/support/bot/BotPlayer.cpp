#include "bot/BotPlayer.h"

#include "shell/GameConstants.h"

#include <algorithm>
#include <cstdlib>

namespace qm::bot {

namespace {

constexpr Int RowPx = 16;

// The entry under the menu cursor in a frame, or -1 when none is drawn.
Int menuEntry(const std::vector<DrawRecord>& frame) {
    Int entry = -1;
    for (const DrawRecord& d : frame) {
        if (d.kind == DrawKind::Tex && d.path == "res/icons.png" && d.dstX == 160) {
            entry = (static_cast<Int>(d.dstY) - 288) / 64;
        }
    }
    return entry;
}

}  // namespace

BotPlayer::BotPlayer(Int difficulty, std::uint64_t seed) : difficulty_(difficulty), rng_(seed) {}

void BotPlayer::newRun() {
    menuSlot_ = 0;
    rotations_.clear();
    stuckPlans_.clear();
    lastDeduction_.reset();
}

void BotPlayer::tap(DrivenBackend& pad, Int button) {
    if (downLastFrame_.count(button) == 0) pad.setButton(button, true);
}

void BotPlayer::step(DrivenBackend& pad, const GameSight& sight) {
    downLastFrame_.clear();
    for (Int b = 0; b < 16; ++b) {
        if (pad.isDown(b)) downLastFrame_.insert(b);
    }
    pad.releaseAll();
    if (sight.rankingState == RankingState::Entering) {
        nameEntry(pad);
    } else if (!sight.playing) {
        menus(pad);
    } else if (sight.playfield != nullptr) {
        play(pad, BoardView(*sight.playfield), sight.playfield->speed());
    }
}

// Title: Enter. Cursor speed: Up to the fastest repeat, Enter. Difficulty: Down
// until the cursor stands on the chosen entry (six more on the second reveal the
// third), then Enter. One press every other frame.
void BotPlayer::menus(DrivenBackend& pad) {
    const Int slot = menuSlot_++;
    if (slot % 2 == 1) return;
    const Int press = slot / 2;
    if (press == 0) return tap(pad, PadButton::Enter);
    if (press == 1) return tap(pad, PadButton::Up);
    if (press == 2) return tap(pad, PadButton::Enter);
    const Int entry = menuEntry(pad.lastFrame());
    if (entry >= 0 && entry < difficulty_) return tap(pad, PadButton::Down);
    if (entry == difficulty_) tap(pad, PadButton::Enter);
}

// Letters from the start of the alphabet, then the end mark the board jumps to.
void BotPlayer::nameEntry(DrivenBackend& pad) {
    if (downLastFrame_.count(PadButton::A) != 0 || downLastFrame_.count(PadButton::Down) != 0)
        return;
    if (std::uniform_int_distribution<int>(0, 3)(rng_) == 0)
        tap(pad, PadButton::Down);
    else
        tap(pad, PadButton::A);
}

BotPlayer::Deduction::Deduction(Int firstRow, Int lastRow)
    : first_(firstRow), rows_(lastRow - firstRow + 1),
      marks_(static_cast<std::size_t>(10 * rows_), 0) {}

int BotPlayer::Deduction::at(Int x, Int y) const {
    if (x < 0 || x > 9 || y < first_ || y >= first_ + rows_) return 0;
    return marks_[static_cast<std::size_t>(10 * (y - first_) + x)];
}

void BotPlayer::Deduction::mark(Int x, Int y, int v) {
    if (x < 0 || x > 9 || y < first_ || y >= first_ + rows_) return;
    marks_[static_cast<std::size_t>(10 * (y - first_) + x)] = v;
}

BotPlayer::Deduction BotPlayer::deduce(const BoardView& view, Int firstRow, Int lastRow) {
    const Int top = std::max<Int>(0, firstRow - 1);
    const Int bottom = lastRow + 2;
    Deduction known(top - 1, bottom + 1);
    for (Int y = top; y <= bottom; ++y) {
        for (Int x = 0; x < 10; ++x) {
            if (BoardView::flagged(view.state(x, y))) known.mark(x, y, 2);
        }
    }
    auto unknown = [&](Int x, Int y) {
        return BoardView::closed(view.state(x, y)) && !known.safe(x, y) && !known.bomb(x, y);
    };
    // The unknown cells of a group are all safe when its bombs are all known,
    // all bombs when every unknown is needed to make up the count.
    Cell cells[10];
    Cell open[10];
    auto settle = [&](Int count, Int bombs) {
        Int found = 0;
        Int unknowns = 0;
        for (Int i = 0; i < count; ++i) {
            const Cell& c = cells[i];
            if (known.bomb(c.first, c.second))
                ++found;
            else if (unknown(c.first, c.second))
                open[unknowns++] = c;
        }
        if (unknowns == 0) return false;
        const int mark = found == bombs ? 1 : (found + unknowns == bombs ? 2 : 0);
        if (mark == 0) return false;
        for (Int i = 0; i < unknowns; ++i) known.mark(open[i].first, open[i].second, mark);
        return true;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (Int y = top; y <= bottom; ++y) {
            for (Int x = 0; x < 10; ++x) {
                const CellState s = view.state(x, y);
                if (!BoardView::open(s)) continue;
                Int n = 0;
                for (Int dx = -1; dx <= 1; ++dx) {
                    for (Int dy = -1; dy <= 1; ++dy) {
                        if (dx != 0 || dy != 0) cells[n++] = {x + dx, y + dy};
                    }
                }
                changed = settle(n, BoardView::number(s)) || changed;
            }
        }
        for (Int y = firstRow; y <= lastRow; ++y) {
            for (Int x = 0; x < 10; ++x) cells[x] = {x, y};
            changed = settle(10, view.bombsShown(y)) || changed;
        }
    }
    return known;
}

BotPlayer::Cell BotPlayer::leastRisky(const BoardView& view, const Deduction& known, Int row) {
    auto isUnknown = [&](Int x, Int y) {
        return BoardView::closed(view.state(x, y)) && !known.bomb(x, y);
    };
    Int rowUnknown = 0;
    Int rowKnown = 0;
    for (Int x = 0; x < 10; ++x) {
        if (isUnknown(x, row)) ++rowUnknown;
        if (known.bomb(x, row)) ++rowKnown;
    }
    const double rowRisk = rowUnknown == 0 ? 1.0
                                           : static_cast<double>(view.bombsShown(row) - rowKnown) /
                                                 static_cast<double>(rowUnknown);
    std::vector<std::pair<double, Cell>> choices;
    for (Int x = 0; x < 10; ++x) {
        if (!isUnknown(x, row)) continue;
        double risk = rowRisk;
        for (Int dx = -1; dx <= 1; ++dx) {
            for (Int dy = -1; dy <= 1; ++dy) {
                const CellState s = view.state(x + dx, row + dy);
                if (!BoardView::open(s)) continue;
                Int around = 0;
                Int bombs = 0;
                for (Int ex = -1; ex <= 1; ++ex) {
                    for (Int ey = -1; ey <= 1; ++ey) {
                        const Int nx = x + dx + ex;
                        const Int ny = row + dy + ey;
                        if (known.bomb(nx, ny))
                            ++bombs;
                        else if (isUnknown(nx, ny))
                            ++around;
                    }
                }
                if (around > 0) {
                    risk = std::max(risk, static_cast<double>(BoardView::number(s) - bombs) /
                                              static_cast<double>(around));
                }
            }
        }
        // A little noise so that equal risks are taken in a different order each time.
        risk += std::uniform_real_distribution<double>(0.0, 0.01)(rng_);
        choices.push_back({risk, {x, row}});
    }
    std::sort(choices.begin(), choices.end());
    return choices.front().second;
}

BotPlayer::Plan BotPlayer::stuck(const BoardView& view, const Deduction& known, Int row) {
    const auto chosen = stuckPlans_.find(row);
    if (chosen != stuckPlans_.end()) {
        const Plan& p = chosen->second;
        const bool stillClosed = BoardView::closed(view.state(p.at.first, p.at.second)) &&
                                 !known.bomb(p.at.first, p.at.second);
        if (p.act != Act::Open || stillClosed) return p;
    }
    const Plan fresh = pickStuck(view, known, row);
    stuckPlans_[row] = fresh;
    return fresh;
}

BotPlayer::Plan BotPlayer::pickStuck(const BoardView& view, const Deduction& known, Int row) {
    const Int turns = rotations_[row];
    const bool hasOpenNeighbourRow = [&] {
        for (Int x = 0; x < 10; ++x) {
            if (BoardView::open(view.state(x, row - 1)) || BoardView::open(view.state(x, row + 1)))
                return true;
        }
        return false;
    }();
    // Turning the row brings its cells next to other numbers; try it a couple of times.
    if (turns < 2 && hasOpenNeighbourRow && std::uniform_int_distribution<int>(0, 2)(rng_) == 0) {
        const bool right = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
        return {right ? Act::RotateRight : Act::RotateLeft, {view.cursorX(), row}, false};
    }
    return {Act::Open, leastRisky(view, known, row), false};
}

BotPlayer::Plan BotPlayer::choose(const BoardView& view, Int speed) {
    // Rows about to be pushed out under the cursor are left alone: a tick in the
    // acting frame could move the cursor onto another cell before the press lands.
    const Int margin = speed / 256 + 3;
    Int first = view.reachTop();
    while (RowPx * first < view.scroll() + margin) ++first;
    const Int last = view.reachBottom();
    if (first > last) return {};
    // The board as far as a deduction looks at it; the same board proves the same.
    std::uint64_t signature = 1469598103934665603ull ^ static_cast<std::uint64_t>(view.reachTop());
    for (Int y = view.reachTop() - 1; y <= last + 2; ++y) {
        signature = (signature ^ static_cast<std::uint64_t>(view.bombsShown(y))) * 1099511628211ull;
        for (Int x = 0; x < 10; ++x) {
            signature =
                (signature ^ static_cast<std::uint64_t>(static_cast<Int>(view.state(x, y)) + 2)) *
                1099511628211ull;
        }
    }
    if (!lastDeduction_ || signature != lastSignature_) {
        lastDeduction_ = deduce(view, view.reachTop(), last);
        lastSignature_ = signature;
    }
    const Deduction& known = *lastDeduction_;

    for (Int y = first; y <= last; ++y) {
        std::vector<Cell> safe;
        Int unflaggedBombs = 0;
        Int unknown = 0;
        bool hasOpen = false;
        for (Int x = 0; x < 10; ++x) {
            const CellState s = view.state(x, y);
            if (BoardView::open(s)) hasOpen = true;
            if (!BoardView::closed(s)) continue;
            if (known.safe(x, y))
                safe.push_back({x, y});
            else if (known.bomb(x, y))
                ++unflaggedBombs;
            else
                ++unknown;
        }
        if (safe.empty() && unknown == 0) continue;  // nothing left to do in this row
        if (!safe.empty()) {
            // With every bomb of the row known and several cells to open, flag the
            // bombs and let B open the rest of the row at once.
            if (hasOpen && unknown == 0 && safe.size() >= 3) {
                for (Int x = 0; x < 10; ++x) {
                    if (BoardView::closed(view.state(x, y)) && known.bomb(x, y)) {
                        return {Act::Flag, {x, y}, false};
                    }
                }
                for (Int x = 0; x < 10; ++x) {
                    if (BoardView::open(view.state(x, y))) return {Act::OpenRow, {x, y}, false};
                }
            }
            auto distance = [&](const Cell& c) {
                return std::abs(c.first - view.cursorX()) + std::abs(c.second - view.cursorY());
            };
            return {Act::Open,
                    *std::min_element(
                        safe.begin(), safe.end(),
                        [&](const Cell& a, const Cell& b) { return distance(a) < distance(b); }),
                    false};
        }
        (void)unflaggedBombs;
        // Nothing proven in the most urgent open row: guess (or turn it) once it is
        // close to the top; until then look further down.
        if (RowPx * y - view.scroll() < 3 * RowPx) return stuck(view, known, y);
    }
    // Nothing to do that is proven: let the board come faster, but not while a
    // row with unknown cells is near the top.
    return {Act::None, {0, 0}, true};
}

void BotPlayer::play(DrivenBackend& pad, const BoardView& view, Int speed) {
    const Plan plan = choose(view, speed);
    if (plan.act == Act::None) {
        if (plan.fastAdvance) pad.setButton(PadButton::C, true);
        return;
    }
    const Int cx = view.cursorX();
    const Int cy = view.cursorY();
    const Int tx = plan.at.first;
    const Int ty = plan.at.second;
    bool moving = false;
    if (ty != cy) {
        tap(pad, ty > cy ? PadButton::Down : PadButton::Up);
        moving = true;
    }
    if (tx != cx) {
        const Int s = view.rowStart(cy);
        const Int w = view.rowWidth(cy);
        bool right = tx > cx;
        if (ty == cy && w > 0) {
            const Int rightSteps = ((tx - cx) % w + w) % w;
            right = rightSteps <= w - rightSteps;
        }
        (void)s;
        tap(pad, right ? PadButton::Right : PadButton::Left);
        moving = true;
    }
    if (moving) return;
    const bool rotate = plan.act == Act::RotateRight || plan.act == Act::RotateLeft;
    const Int button = plan.act == Act::Open ? PadButton::A
                       : rotate
                           ? (plan.act == Act::RotateRight ? PadButton::Right : PadButton::Left)
                           : PadButton::B;
    // The same button twice in a row is one long press: let it go for a frame first.
    if (downLastFrame_.count(button) != 0) return;
    stuckPlans_.erase(ty);
    if (rotate) {
        ++rotations_[ty];
        pad.setButton(PadButton::Shift, true);
    }
    pad.setButton(button, true);
}

}  // namespace qm::bot
