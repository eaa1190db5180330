#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qm::platform;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the pacer sleeps or yields, or a test says so.
struct ManualClock {
    FramePacer::TimePoint now = FramePacer::TimePoint{} + 1s;
    int sleeps = 0;
    FramePacer::Clock clock() {
        return {[this] { return now; },
                [this](FramePacer::Duration d) {
                    ++sleeps;
                    now += d;
                },
                [this] { now += 100us; }};
    }
};

}  // namespace

// Each step draws for a while and then asks to present; the frame reaches the
// screen at the time given (milliseconds after the first frame was drawn out,
// which sets the first deadline). At 100 frames a second the period is 10 ms.
TEST(FramePacer, PresentsEachFrameOnItsSchedule) {
    struct Step {
        int drawMs;
        int presentedAtMs;
    };
    const struct {
        std::string name;
        std::vector<Step> steps;
    } cases[] = {
        {"a frame is held to its deadline", {{0, 10}, {3, 20}, {9, 30}}},
        // The next deadline follows the missed one: the slow frame costs only itself.
        {"a late frame presents at once and keeps the cadence", {{0, 10}, {14, 24}, {1, 30}}},
        // 55 ms late: the schedule starts afresh rather than rushing out the
        // five frames it missed.
        {"after a stall the schedule owes at most one frame",
         {{0, 10}, {55, 65}, {0, 75}, {0, 85}}},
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

// The wait sleeps rather than spinning, and no rate at all does not pace.
TEST(FramePacer, SleepsThroughTheWaitAndPacesNothingWithoutARate) {
    ManualClock manual;
    FramePacer pacer(manual.clock());
    pacer.pace(100);
    EXPECT_EQ(manual.sleeps, 1);
    const auto before = manual.now;
    pacer.pace(0);
    EXPECT_EQ(manual.now, before);
}

// After a modal box the schedule starts again from the next frame.
TEST(FramePacer, RestartsTheScheduleFromTheNextFrame) {
    ManualClock manual;
    FramePacer pacer(manual.clock());
    pacer.pace(100);
    manual.now += 3ms;
    pacer.restart();
    const auto resumed = manual.now;
    pacer.pace(100);
    EXPECT_EQ(manual.now - resumed, 10ms);
}
