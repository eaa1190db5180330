// Keeps frames one period apart on screen, as a vertical sync would, while
// each frame carries the newest keys: the frame is started (its input read)
// only as late as its drawing allows, a margin learned from the work recent
// frames took, and once drawn out it is held until its deadline. The backend
// owns one: it asks to start a frame before reading input and to pace it
// between drawing it out and presenting it. The clock is injected so the
// schedule can be tested without waiting.
#pragma once

#include "platform/platform.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>

namespace qm::platform {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    // Where the pacer reads the time and how it waits for a time to come.
    struct Clock {
        std::function<TimePoint()> now;
        std::function<void(TimePoint)> waitUntil;  // returns at that time or a little after
        // How long the calling thread has run on a core, from any origin: a
        // frame's own work, without the time other programs held the core.
        std::function<Duration()> worked;
    };
    // The steady clock: an absolute-deadline sleep to just short of the time,
    // then a short spin that keeps the core; the thread's CPU clock.
    static Clock steadyClock();

    // Frames that took this much longer are still held to their deadline.
    static constexpr Duration Slack = std::chrono::microseconds(500);
    // How much longer than its own work a frame is allowed to take: a late
    // wake, a short wait for the core. Longer waits are the machine's load,
    // which a wider margin would not shorten: it would only read the keys a
    // frame earlier.
    static constexpr Duration Waited = std::chrono::milliseconds(1);
    // How many recent frames the margin is learned from (two seconds at 60).
    static constexpr std::size_t Remembered = 120;

    explicit FramePacer(Clock clock = steadyClock());

    // Before a frame reads its input: returns when the next frame must start
    // to be drawn out by its deadline, the deadline less the margin. At once
    // when there is no schedule yet or the time has passed; fps <= 0 does not wait.
    void startFrame(Int fps);
    // Returns at the frame's deadline, one period of 1/fps after the last
    // one's; the first frame of a schedule goes at once. A late frame returns
    // at once and the next deadline still follows the missed one, so a slow
    // frame costs only itself; the schedule never owes more than one frame
    // (after a longer stall it starts afresh). A frame that was started
    // through startFrame teaches the margin how long frames take, unless it
    // is no guide (`typical` false: it loaded files).
    void pace(Int fps, bool typical = true);
    // The next frame starts a new schedule: time spent away (a modal box) is
    // no frame to catch up.
    void restart() { deadline_ = {}; }
    // How long before its deadline a frame at `fps` is started: as long as
    // the longest of the recent frames but one took, but no longer than the
    // longest work of them but one and `Waited`; then the slack; at most one
    // period (a whole period before any frame was timed). The one left out is
    // a stray that costs its own frame a late present and the margin of the
    // others nothing.
    Duration margin(Int fps) const;

private:
    struct FrameTime {
        Duration took{};    // from its start to drawn out
        Duration worked{};  // of that, on a core
    };

    static Duration periodOf(Int fps);
    // The longest of the remembered frames' `part` but one (the only one, if
    // one was timed).
    Duration longestButOne(Duration FrameTime::*part) const;

    Clock clock_;
    TimePoint deadline_{};  // of the last frame presented; none before the first
    TimePoint started_{};   // when the frame under way was started
    Duration startWork_{};  // the thread's work then
    bool timing_ = false;   // the frame under way was started through startFrame
    std::array<FrameTime, Remembered> recent_{};
    std::size_t timed_ = 0;  // frames timed so far
};

}  // namespace qm::platform
