// Holds each frame back until its deadline, so frames reach the screen one
// period apart however long each took to draw, as with a vertical sync. The
// backend owns one and calls it between drawing a frame out and presenting it.
// The clock is injected so the schedule can be tested without waiting.
#pragma once

#include "platform/platform.h"

#include <chrono>
#include <functional>

namespace qm::platform {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    // Where the pacer reads the time and how it waits for it to pass.
    struct Clock {
        std::function<TimePoint()> now;
        std::function<void(Duration)> sleepFor;  // may wake a little late
        std::function<void()> yield;             // gives up the core for a moment
    };
    // The steady clock and this thread's sleep.
    static Clock steadyClock();

    explicit FramePacer(Clock clock = steadyClock());

    // Returns at the frame's deadline, one period of 1/fps after the last
    // one's; fps <= 0 does not pace. A late frame returns at once and the next
    // deadline still follows the missed one, so a slow frame costs only
    // itself; the schedule never owes more than one frame (after a longer
    // stall it starts afresh from now).
    void pace(Int fps);
    // The next frame starts a new schedule: time spent away (a modal box) is
    // no frame to catch up.
    void restart() { deadline_ = {}; }

private:
    Clock clock_;
    TimePoint deadline_{};
};

}  // namespace qm::platform
