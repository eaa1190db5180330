// The window closed in every state of the game: during the opening, on the
// title, in each menu, while a key is awaited for the Config menu, in play, in
// each ending and during name entry. The program's body returns normally with
// the state reached, and nothing is left behind (the leak check runs at exit).
#include "bot/BotPlayer.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/Playfield.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using bot::GameSight;
using bot::Int;

// The bot, or nobody (only fast advance held in play), until the moment comes.
class Closer : public bot::Player {
public:
    using When = std::function<bool(const GameSight&, bot::DrivenBackend&)>;
    Closer(bool useBot, When when) : bot_(0, 11), useBot_(useBot), when_(std::move(when)) {}

    void newRun() override { bot_.newRun(); }
    void step(bot::DrivenBackend& pad, const GameSight& sight) override {
        if (useBot_ || !sight.playing)
            bot_.step(pad, sight);
        else
            pad.setButton(PadButton::C, true);
        if (!reached && when_(sight, pad)) {
            reached = true;
            pad.closeWindow();
        }
    }
    bool reached = false;

private:
    bot::BotPlayer bot_;
    bool useBot_;
    When when_;
};

struct CloseCase {
    const char* state;
    bool useBot;
    bool keepLives;  // the lives kept up so that the run clears
    Closer::When when;
};

class WindowClosed : public ::testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override {
        auto inner = std::make_unique<platform::HeadlessBackend>();
        headless_ = inner.get();
        auto driven = std::make_unique<bot::DrivenBackend>(std::move(inner));
        driven_ = driven.get();
        driven_->forwardDraws(false);
        previous_ = platform::installBackend(std::move(driven));
    }
    void TearDown() override { platform::installBackend(std::move(previous_)); }

    platform::HeadlessBackend* headless_ = nullptr;
    bot::DrivenBackend* driven_ = nullptr;
    std::unique_ptr<platform::Backend> previous_;
};

TEST_P(WindowClosed, TheGameEndsCleanlyFromThatState) {
    const CloseCase& c = GetParam();
    Closer player(c.useBot, c.when);
    bot::GameDriver driver(*driven_, player);
    if (c.keepLives) driver.meddle = [](Playfield& pf) { pf.livesLeft = 5; };
    // The key wait needs a Config item chosen on the title.
    if (std::string(c.state) == "KeyWait") headless_->queueMenuCommand(MenuCommand::BindA);
    constexpr Int TwentyMinutes = platform::FrameRate * 60 * 20;
    const bot::Session session = driver.play(TwentyMinutes);
    EXPECT_TRUE(player.reached) << "the state was never reached";
    EXPECT_TRUE(session.faults.empty()) << session.faults.front();
    ASSERT_FALSE(session.runs.empty());
    EXPECT_TRUE(session.runs.back().cutOff);
    EXPECT_LT(session.frames, TwentyMinutes) << "the game went on after the window closed";
    EXPECT_FALSE(mainWindow);
    EXPECT_FALSE(rankingBoard);
    if (std::string(c.state) == "KeyWait") {
        // The wait ended with no key: A is bound to key 0 and the notice still comes.
        EXPECT_EQ(headless_->keysOf(PadButton::A), (std::vector<Int>{0}));
        ASSERT_EQ(headless_->notices().size(), 1u);
        EXPECT_EQ(headless_->notices()[0].text, u"Complete!");
    }
}

bool ending(bot::DrivenBackend& pad, const char* sheet) { return pad.watchedLastFrame(sheet) > 0; }

INSTANTIATE_TEST_SUITE_P(
    States, WindowClosed,
    ::testing::Values(
        CloseCase{"Opening", false, false,
                  [](const GameSight& s, bot::DrivenBackend& p) {
                      return s.playfield == nullptr && p.acts() == 30;
                  }},
        CloseCase{"Title", false, false,
                  [](const GameSight& s, bot::DrivenBackend&) {
                      return s.playfield != nullptr && s.frameInRun == 1;
                  }},
        CloseCase{"CursorSpeedMenu", false, false,
                  [](const GameSight& s, bot::DrivenBackend&) { return s.frameInRun == 4; }},
        CloseCase{"DifficultyMenu", false, false,
                  [](const GameSight& s, bot::DrivenBackend&) { return s.frameInRun == 8; }},
        // The Config item runs inside the first _act of the game and waits there for a key.
        CloseCase{"KeyWait", false, false,
                  [](const GameSight& s, bot::DrivenBackend&) {
                      return s.frameInRun == 3 && !s.playing;
                  }},
        CloseCase{"Play", true, false,
                  [](const GameSight& s, bot::DrivenBackend&) {
                      return s.playing && s.frameInRun == 600;
                  }},
        CloseCase{"GameOverEnding", false, false,
                  [](const GameSight&, bot::DrivenBackend& p) {
                      return ending(p, "res/ani_gameOver.png");
                  }},
        CloseCase{"ClearEnding", true, true,
                  [](const GameSight&, bot::DrivenBackend& p) {
                      return ending(p, "res/clear-Sheet_1.png");
                  }},
        CloseCase{"NameEntry", true, true,
                  [](const GameSight& s, bot::DrivenBackend&) {
                      return s.rankingState == RankingState::Entering;
                  }}),
    [](const ::testing::TestParamInfo<CloseCase>& testInfo) {
        return std::string(testInfo.param.state);
    });

}  // namespace
}  // namespace qm
