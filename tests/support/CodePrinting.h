// Failure messages show the game's codes as their numbers, not as raw bytes.
#pragma once

#include "panel/MenuPanel.h"
#include "panel/NekoTalkTable.h"
#include "play/PlayTypes.h"
#include "shell/RankingBoard.h"

#include <ostream>

namespace qm {

// Google Test finds these PrintTo overloads by argument lookup in namespace qm. A failed EXPECT_EQ
// on these enums then prints the numeric value instead of raw bytes.
inline void PrintTo(CellState v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(CellContent v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(PlayState v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(PlayEvent v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(BgmTrack v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(MenuPanelMode v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
inline void PrintTo(TalkCategory v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }
// RankingState is compared directly in the ranking board tests, so its failures print as numbers
// too.
inline void PrintTo(RankingState v, std::ostream* os) { *os << static_cast<std::int64_t>(v); }

}  // namespace qm
