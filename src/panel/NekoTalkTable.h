// Every line the cat can say, grouped by category. A line is three rows of
// thirteen kana and the expression digit, joined by "・". Owned by
// StatusPanel; built once and never changed.
#pragma once

#include "platform/platform.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

// What happened, as the cat's talk knows it. Playfield passes one to
// StatusPanel::say; the panel passes Idle itself.
enum class TalkCategory : Int {
    Idle = 0,
    PlayStart = 1,
    Explosion = 2,
    Invalid = 3,
    FastForward = 4,
    StaffRollStart = 5,
    ExtraStart = 6,
    MuzuiEnd = 7,
    ExtraClear = 8,
    ExtraFail = 9,
    Progress = 10,
    YabaiStart = 11,
    GoalReached = 12,
    YabaiClear = 13,
    YabaiFail = 14,
};

class NekoTalkTable {
public:
    static constexpr Int SlotCount = 20;

    NekoTalkTable();

    // A uniformly drawn line of `category`. GameError 2748 when the category
    // holds no line (slots 15 to 19, or a number outside the table).
    std::u16string getLine(TalkCategory category);

    // Indexed by TalkCategory.
    std::array<std::vector<std::u16string>, SlotCount> lines;
};

}  // namespace qm
