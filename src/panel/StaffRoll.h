// The list of the people who made the game, read once from res/staffs.txt
// and drawn in faint capitals rising with the board after the goal. Owned
// by Playfield.
#pragma once

#include "kit/Fonts.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class StaffRoll {
public:
    static constexpr Int Capacity = 100;

    // Reads up to the first 100 entries of res/staffs.txt, each ending at a
    // line feed or a comma.
    StaffRoll();
    // The same from another list file (a resource path like "res/staffs.txt").
    explicit StaffRoll(const std::string& path);

    // Draws every entry, entry i with its top at y + 32 i (what falls off the
    // screen is left out).
    void draw(Int x, Int y);

    std::shared_ptr<CapsFont> font;
    platform::ReaderRef reader;           // used only while constructing
    std::vector<std::u16string> entries;  // always 100 slots
    Int count = 0;

private:
    void drawVisible(const std::u16string& entry, Int x, Int y) const;
};

}  // namespace qm
