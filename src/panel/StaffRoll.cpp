// The staff list: read once when the run begins, drawn faint after the goal.
#include "panel/StaffRoll.h"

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

void StaffRoll::draw(std::int64_t x, std::int64_t y) {
    for (std::int64_t i = 0; i < count; ++i) {
        font->drawFaint(entries[static_cast<std::size_t>(i)], x, y + 32 * i);
    }
}

}  // namespace qm
