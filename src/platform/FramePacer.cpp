#include "platform/FramePacer.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace qm::platform {

namespace {

// A sleep wakes up to a few tenths of a millisecond late (timer slack, the
// scheduler): it ends this much short of the time and the rest is spun.
constexpr FramePacer::Duration SpinWindow = std::chrono::microseconds(250);

// The steady clock reads CLOCK_MONOTONIC, so its time points are that
// clock's: the sleep is to an absolute time and a late wake does not add up.
void sleepUntil(FramePacer::TimePoint time) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    timespec at{};
    at.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    at.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {}
}

FramePacer::Duration threadWork() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::duration_cast<FramePacer::Duration>(std::chrono::seconds(t.tv_sec) +
                                                            std::chrono::nanoseconds(t.tv_nsec));
}

}  // namespace

FramePacer::Clock FramePacer::steadyClock() {
    return {[] { return std::chrono::steady_clock::now(); },
            [](TimePoint time) {
                if (std::chrono::steady_clock::now() < time - SpinWindow)
                    sleepUntil(time - SpinWindow);
                // No yield: giving up the core could lose it for milliseconds.
                while (std::chrono::steady_clock::now() < time) {}
            },
            threadWork};
}

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

FramePacer::Duration FramePacer::periodOf(Int fps) {
    return std::chrono::duration_cast<Duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(fps)));
}

FramePacer::Duration FramePacer::longestButOne(Duration FrameTime::*part) const {
    std::array<Duration, 2> longest{};  // the longest two, the longest first
    for (std::size_t i = 0; i < std::min(timed_, Remembered); ++i) {
        const Duration time = recent_[i].*part;
        if (time > longest[0])
            longest = {time, longest[0]};
        else if (time > longest[1])
            longest[1] = time;
    }
    return timed_ == 1 ? longest[0] : longest[1];
}

// On a busy machine a frame waits for the core as well as working: taking
// that wait into the margin would start every frame (read its keys) up to a
// period early, without making it any less late.
FramePacer::Duration FramePacer::margin(Int fps) const {
    const Duration period = periodOf(fps);
    if (timed_ == 0) return period;
    const Duration guide =
        std::min(longestButOne(&FrameTime::took), longestButOne(&FrameTime::worked) + Waited);
    return std::min(guide + Slack, period);
}

void FramePacer::startFrame(Int fps) {
    const TimePoint now = clock_.now();
    started_ = now;
    timing_ = fps > 0;
    if (timing_) startWork_ = clock_.worked();
    if (fps <= 0 || deadline_ == TimePoint{}) return;
    const TimePoint start = deadline_ + periodOf(fps) - margin(fps);
    if (now >= start) return;
    clock_.waitUntil(start);
    // A late wake counts as the frame's own time: the margin learns it too
    // (as waiting, not as work).
    started_ = start;
    startWork_ = clock_.worked();
}

void FramePacer::pace(Int fps, bool typical) {
    const bool timed = std::exchange(timing_, false);
    if (fps <= 0) return;
    const Duration period = periodOf(fps);
    const TimePoint now = clock_.now();
    if (timed && typical)
        recent_[timed_++ % Remembered] = {now - started_, clock_.worked() - startWork_};
    if (deadline_ == TimePoint{}) {
        deadline_ = now;
        return;
    }
    deadline_ += period;
    if (now >= deadline_) {
        if (now - deadline_ >= period) deadline_ = now;
        return;
    }
    clock_.waitUntil(deadline_);
}

}  // namespace qm::platform
