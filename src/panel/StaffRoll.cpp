// The staff list: read once when the run begins, drawn faint after the goal.
#include "panel/StaffRoll.h"

#include <algorithm>

namespace qm {

StaffRoll::StaffRoll() : StaffRoll("res/staffs.txt") {}

StaffRoll::StaffRoll(const std::string& path) {
    font = std::make_shared<CapsFont>();
    reader = platform::_makeReader(path);
    entries.assign(static_cast<std::size_t>(Capacity), std::u16string());
    platform::_readerDelimiter(reader, u"\n,");
    count = 0;
    while (!platform::_readerTerm(reader) && count < Capacity) {
        entries[static_cast<std::size_t>(count)] = platform::_readerReadStr(reader);
        count = count + 1;
    }
}

// Only what can be seen is laid out: an entry may be as long as the file, and
// the rows above and below the screen are most of the list.
void StaffRoll::draw(Int x, Int y) {
    const Int first = y < 0 ? -y / 32 : 0;
    const Int last = std::min<Int>(count, (platform::ScreenHeight - y + 31) / 32);
    for (Int i = first; i < last; ++i) {
        drawVisible(entries[static_cast<std::size_t>(i)], x, y + 32 * i);
    }
}

// The glyphs of one entry that fall on the screen, each where the whole
// entry would put it: glyph group g lies at x + 2 w g.
void StaffRoll::drawVisible(const std::u16string& entry, Int x, Int y) const {
    const Int pitch = 2 * font->cellWidth;
    const Int n = font->groupLen;
    if (pitch <= 0 || n <= 0) return;
    const auto groups = static_cast<Int>(entry.size()) / n;
    const Int from = x < 0 ? (-x) / pitch : 0;
    const Int to = std::min(groups, (platform::ScreenWidth - x + pitch - 1) / pitch);
    if (from >= to) return;
    font->drawFaint(platform::_sub(entry, from * n, (to - from) * n), x + pitch * from, y);
}

}  // namespace qm
