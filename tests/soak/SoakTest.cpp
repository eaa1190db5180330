// Long sessions of the whole game on the headless backend (manual clock, 60
// frames a simulated second): the bot and a random pad on each difficulty.
// Every frame the board keeps its rules; every run ends in an ending, reaches
// the ranking and restarts; nothing throws and nothing leaks.
//
// QM_SOAK_SECONDS sets the simulated seconds per session (default one hour).
#include "bot/BotPlayer.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "bot/RandomPad.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace qm {
namespace {

using bot::Int;

Int soakFrames() {
    const char* text = std::getenv("QM_SOAK_SECONDS");
    const Int seconds = text != nullptr ? std::atoll(text) : 3600;
    return 60 * (seconds > 0 ? seconds : 1);
}

struct SoakCase {
    const char* player;  // "bot" or "random"
    Int difficulty;
};

class Soak : public ::testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        auto driven =
            std::make_unique<bot::DrivenBackend>(std::make_unique<platform::HeadlessBackend>());
        driven_ = driven.get();
        driven_->forwardDraws(false);
        previous_ = platform::installBackend(std::move(driven));
    }
    void TearDown() override { platform::installBackend(std::move(previous_)); }

    bot::DrivenBackend* driven_ = nullptr;
    std::unique_ptr<platform::Backend> previous_;
};

// Runs that ended (the last one is cut off by the end of the session) and how many passed the goal.
std::pair<Int, Int> endedAndPastGoal(const bot::Session& s) {
    Int ended = 0;
    Int past = 0;
    for (const bot::RunRecord& r : s.runs) {
        if (r.cutOff) continue;
        ++ended;
        past += r.goalReached ? 1 : 0;
    }
    return {ended, past};
}

void report(const SoakCase& c, const bot::Session& s) {
    Int completed = 0, goals = 0, clears = 0, overs = 0, best = 0, total = 0;
    for (const bot::RunRecord& r : s.runs) {
        if (r.cutOff) continue;
        ++completed;
        goals += r.goalReached ? 1 : 0;
        clears += r.cleared ? 1 : 0;
        overs += r.gameOver ? 1 : 0;
        best = std::max(best, r.score);
        total += r.score;
    }
    std::printf(
        "[soak] %s difficulty %lld: %lld frames in %.1f s (%.0f frames/s), %lld runs ended: "
        "%lld past the goal, %lld cleared, %lld game over, best score %lld, mean %.1f\n",
        c.player, static_cast<long long>(c.difficulty), static_cast<long long>(s.frames),
        s.wallSeconds, static_cast<double>(s.frames) / s.wallSeconds,
        static_cast<long long>(completed), static_cast<long long>(goals),
        static_cast<long long>(clears), static_cast<long long>(overs), static_cast<long long>(best),
        completed > 0 ? static_cast<double>(total) / static_cast<double>(completed) : 0.0);
}

TEST_P(Soak, EveryRunKeepsTheRulesAndEndsInAnEndingTheRankingAndARestart) {
    const SoakCase c = GetParam();
    const std::uint64_t seed = 7919u * static_cast<std::uint64_t>(c.difficulty + 1);
    std::unique_ptr<bot::Player> player;
    if (std::string(c.player) == "bot")
        player = std::make_unique<bot::BotPlayer>(c.difficulty, seed);
    else
        player = std::make_unique<bot::RandomPad>(c.difficulty, seed);

    bot::GameDriver driver(*driven_, *player);
    const bot::Session session = driver.play(soakFrames());
    report(c, session);

    EXPECT_TRUE(session.faults.empty()) << session.faults.front();
    EXPECT_TRUE(driven_->reportedErrors().empty());
    ASSERT_FALSE(session.runs.empty());
    EXPECT_TRUE(session.runs.back().cutOff);
    for (std::size_t i = 0; i + 1 < session.runs.size(); ++i) {
        const bot::RunRecord& r = session.runs[i];
        SCOPED_TRACE("run " + std::to_string(i) + " with score " + std::to_string(r.score));
        EXPECT_TRUE(r.endingDrawn);
        EXPECT_TRUE(r.rankingShown);
        EXPECT_TRUE(r.restarted);
        EXPECT_TRUE(r.cleared || r.gameOver);
        EXPECT_EQ(r.difficulty, c.difficulty);
    }
    // The bot is no champion, but on the first two difficulties it gets past the
    // goal in a fair share of its runs (when a session holds enough of them to say).
    const auto [ended, past] = endedAndPastGoal(session);
    if (std::string(c.player) == "bot" && c.difficulty <= 1 && ended >= 4) {
        EXPECT_GE(4 * past, ended) << past << " of " << ended << " runs past the goal";
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Soak,
                         ::testing::Values(SoakCase{"bot", 0}, SoakCase{"bot", 1},
                                           SoakCase{"bot", 2}, SoakCase{"random", 0},
                                           SoakCase{"random", 1}, SoakCase{"random", 2}),
                         [](const ::testing::TestParamInfo<SoakCase>& testInfo) {
                             return std::string(testInfo.param.player) + "Difficulty" +
                                    std::to_string(testInfo.param.difficulty);
                         });

}  // namespace
}  // namespace qm
