#include "platform/FramePacer.h"

#include <thread>
#include <utility>

namespace qm::platform {

FramePacer::Clock FramePacer::steadyClock() {
    return {[] { return std::chrono::steady_clock::now(); },
            [](Duration d) { std::this_thread::sleep_for(d); }, [] { std::this_thread::yield(); }};
}

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

void FramePacer::pace(Int fps) {
    if (fps <= 0) return;
    const auto period = std::chrono::duration_cast<Duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(fps)));
    const TimePoint now = clock_.now();
    if (deadline_ == TimePoint{})
        deadline_ = now + period;
    else
        deadline_ += period;
    if (now >= deadline_) {
        if (now - deadline_ >= period) deadline_ = now;
        return;
    }
    // Sleep wakes late by up to a millisecond or so: sleep short of the
    // deadline and give up the core for the rest.
    for (auto left = deadline_ - clock_.now(); left > Duration::zero();
         left = deadline_ - clock_.now()) {
        if (left > std::chrono::milliseconds(2))
            clock_.sleepFor(left - std::chrono::milliseconds(1));
        else
            clock_.yield();
    }
}

}  // namespace qm::platform
