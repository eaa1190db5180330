// A whole run with the real play object: title, menus, a run left to scroll
// by itself under fast advance until it is lost, the name entry and the
// restart.
#include "scenario/ScriptedHeadless.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"
#include "shell/RankingBoard.h"
#include "shell/RunGame.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using platform::Int;

class WholeRun : public testing::ScriptedFixture {};

TEST_F(WholeRun, ALostRunEntersTheRankingAndRestartsOnceNamed) {
    rankingBoard = std::make_shared<RankingBoard>();
    rankingBoard->setDefaults();
    auto& h = headless();
    Int enteringAt = 0;
    h.script = [&](Int act) {
        h.releaseAll();
        if (act == 1 || act == 3) h.setButton(PadButton::Enter, true);
        if (act == 4) h.setButton(PadButton::A, true);
        // Nothing opened: hold C so the board rushes its rows to the top.
        if (act > 4 && enteringAt == 0) h.setButton(PadButton::C, true);
        if (enteringAt == 0 && rankingBoard->state == RankingState::Entering) enteringAt = act;
        if (enteringAt > 0 && act == enteringAt + 2) h.setButton(PadButton::Up, true);  // the e
        if (enteringAt > 0 && act == enteringAt + 4) h.setButton(PadButton::A, true);
        if (act > 20000) h.closeWindow();
    };
    const Int result = runGame();
    ASSERT_EQ(result, GameRestart) << "acts " << h.actCalls();
    ASSERT_GT(enteringAt, 0);
    EXPECT_EQ(h.actCalls(), enteringAt + 5);  // the frame after the name was finished
    EXPECT_TRUE(rankingBoard->isIdle());
    // Rows judged on the way defused a few bombs: the run took a place, named
    // with nothing but the end mark.
    const auto row = static_cast<std::size_t>(rankingBoard->entryRow);
    ASSERT_LT(row, 10u);
    EXPECT_GT(rankingBoard->scores[row], 0);
    EXPECT_EQ(rankingBoard->names[row], u"");
}

}  // namespace
}  // namespace qm
