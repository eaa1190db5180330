#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qm::platform;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the pacer waits or a test says so; a wait may
// be told to wake late. `worked` is the thread's time on a core.
struct ManualClock {
    FramePacer::TimePoint now = FramePacer::TimePoint{} + 1s;
    FramePacer::Duration worked{};
    FramePacer::Duration wakesLate{};
    int waits = 0;
    FramePacer::Clock clock() {
        return {[this] { return now; },
                [this](FramePacer::TimePoint time) {
                    ++waits;
                    now = std::max(now, time + wakesLate);
                },
                [this] { return worked; }};
    }
};

// One frame as the backend runs it: started, drawn for `drawMs` of work and
// `waitedMs` more without the core, paced. Returns when it was presented.
FramePacer::TimePoint frame(FramePacer& pacer, ManualClock& manual, int drawMs, bool typical = true,
                            double waitedMs = 0) {
    pacer.startFrame(100);
    manual.worked += std::chrono::milliseconds(drawMs);
    manual.now += std::chrono::milliseconds(drawMs) +
                  std::chrono::duration_cast<FramePacer::Duration>(
                      std::chrono::duration<double, std::milli>(waitedMs));
    pacer.pace(100, typical);
    return manual.now;
}

}  // namespace

// Each step draws for a while and then asks to present; the frame reaches the
// screen at the time given (milliseconds after the first frame was drawn out,
// which goes at once and sets the first deadline). At 100 frames a second the
// period is 10 ms. Nothing is started early here: only the deadlines count.
TEST(FramePacer, PresentsEachFrameOnItsSchedule) {
    struct Step {
        int drawMs;
        int presentedAtMs;
    };
    const struct {
        std::string name;
        std::vector<Step> steps;
    } cases[] = {
        {"a frame is held to its deadline", {{0, 0}, {3, 10}, {9, 20}}},
        // The next deadline follows the missed one: the slow frame costs only itself.
        {"a late frame presents at once and keeps the cadence", {{0, 0}, {14, 14}, {1, 20}}},
        // 55 ms late: the schedule starts afresh rather than rushing out the
        // five frames it missed.
        {"after a stall the schedule owes at most one frame", {{0, 0}, {65, 65}, {0, 75}, {0, 85}}},
    };
    for (const auto& c : cases) {
        ManualClock manual;
        const auto start = manual.now;
        FramePacer pacer(manual.clock());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            manual.now += std::chrono::milliseconds(c.steps[i].drawMs);
            pacer.pace(100);
            EXPECT_EQ(manual.now - start, std::chrono::milliseconds(c.steps[i].presentedAtMs))
                << c.name << ", frame " << i;
        }
    }
}

// A frame is started as late as the recent frames allow: its deadline less
// the longest of them but one, and the slack. It still presents on its
// deadline. One long frame is a stray: it alone is late. Two widen the
// margin, for as long as they are remembered.
TEST(FramePacer, StartsEachFrameAsLateAsRecentFramesAllow) {
    ManualClock manual;
    FramePacer pacer(manual.clock());
    // Before anything was timed a frame starts a whole period early.
    EXPECT_EQ(pacer.margin(100), 10ms);
    auto deadline = frame(pacer, manual, 2);
    for (int i = 0; i < 3; ++i) deadline = frame(pacer, manual, 3);
    EXPECT_EQ(pacer.margin(100), 3ms + FramePacer::Slack);

    pacer.startFrame(100);
    deadline += 10ms;
    EXPECT_EQ(deadline - manual.now, 3ms + FramePacer::Slack);
    manual.now += 3ms;
    pacer.pace(100);
    EXPECT_EQ(manual.now, deadline) << "a frame within its margin waits for its deadline";

    const auto overrun = 6ms - (3ms + FramePacer::Slack);
    EXPECT_EQ(frame(pacer, manual, 6), deadline + 10ms + overrun) << "a stray is late";
    EXPECT_EQ(pacer.margin(100), 3ms + FramePacer::Slack);
    EXPECT_EQ(frame(pacer, manual, 6), deadline + 20ms + overrun) << "so is the next long one";
    EXPECT_EQ(pacer.margin(100), 6ms + FramePacer::Slack);
    EXPECT_EQ(frame(pacer, manual, 6), deadline + 30ms) << "then frames that long are on time";

    // Once the long frames have passed out of memory the margin narrows again.
    for (std::size_t i = 0; i < FramePacer::Remembered; ++i) frame(pacer, manual, 3);
    EXPECT_EQ(pacer.margin(100), 3ms + FramePacer::Slack);
    // Never more than a period.
    for (int i = 0; i < 2; ++i) frame(pacer, manual, 30);
    EXPECT_EQ(pacer.margin(100), 10ms);
}

// A late wake is time the frame took, up to the allowance for waiting.
TEST(FramePacer, LearnsLateWakesButNotFramesThatLoadedFiles) {
    ManualClock manual;
    FramePacer pacer(manual.clock());
    for (int i = 0; i < 3; ++i) frame(pacer, manual, 3);
    for (int i = 0; i < 2; ++i) frame(pacer, manual, 9, false);
    EXPECT_EQ(pacer.margin(100), 3ms + FramePacer::Slack);
    manual.wakesLate = 500us;
    for (int i = 0; i < 2; ++i) frame(pacer, manual, 3);
    EXPECT_EQ(pacer.margin(100), 3500us + FramePacer::Slack);
    manual.wakesLate = 2ms;
    for (int i = 0; i < 2; ++i) frame(pacer, manual, 3);
    EXPECT_EQ(pacer.margin(100), 3ms + FramePacer::Waited + FramePacer::Slack);
}

// On a busy core a frame waits for the core as well as drawing. The margin
// follows the frames' own work, so their keys are still read late in the
// period: a frame that lost the core for 12 ms would be late with any margin.
TEST(FramePacer, TheMarginFollowsTheWorkNotTheTimeOtherProgramsHeldTheCore) {
    const struct {
        std::string name;
        int drawMs;
        double waitedMs;
        FramePacer::Duration margin;
    } cases[] = {
        {"quiet", 3, 0, 3ms + FramePacer::Slack},
        {"short waits are allowed for", 3, 0.5, 3500us + FramePacer::Slack},
        {"longer ones are not", 3, 12, 3ms + FramePacer::Waited + FramePacer::Slack},
        {"a frame that works a period", 12, 3, 10ms},
    };
    for (const auto& c : cases) {
        ManualClock manual;
        FramePacer pacer(manual.clock());
        for (int i = 0; i < 5; ++i) frame(pacer, manual, c.drawMs, true, c.waitedMs);
        EXPECT_EQ(pacer.margin(100), c.margin) << c.name;
    }
    // Busy frames followed by a quiet one: it starts a margin before its
    // deadline, not a period.
    ManualClock manual;
    FramePacer pacer(manual.clock());
    for (int i = 0; i < 5; ++i) frame(pacer, manual, 3, true, 12);
    const auto deadline = frame(pacer, manual, 3) + 10ms;
    pacer.startFrame(100);
    EXPECT_EQ(deadline - manual.now, 3ms + FramePacer::Waited + FramePacer::Slack);
    manual.now += 3ms;
    manual.worked += 3ms;
    pacer.pace(100);
    EXPECT_EQ(manual.now, deadline);
}

// The waits are ordered, not counted out: no rate at all does not pace, and
// after a modal box the next frame goes at once and starts a new schedule.
TEST(FramePacer, PacesNothingWithoutARateAndRestartsAfterABreak) {
    ManualClock manual;
    FramePacer pacer(manual.clock());
    frame(pacer, manual, 1);
    const auto before = manual.now;
    pacer.startFrame(0);
    pacer.pace(0);
    EXPECT_EQ(manual.now, before);
    EXPECT_EQ(manual.waits, 0);

    manual.now += 3ms;
    pacer.restart();
    const auto resumed = manual.now;
    EXPECT_EQ(frame(pacer, manual, 0), resumed);
    EXPECT_EQ(frame(pacer, manual, 0), resumed + 10ms);
}
