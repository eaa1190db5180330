// A windowed session of the game (run it under a display, e.g. xvfb-run): the
// bot plays difficulty 1 for the given seconds (60 by default) and the program
// prints the interval between presented frames (mean, median, 99th percentile,
// longest) and the peak resident memory of the process.
#include "bot/BotPlayer.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

int main(int argc, char** argv) {
    using namespace qm;
    using clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    auto driven = std::make_unique<bot::DrivenBackend>(
        std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Window));
    bot::DrivenBackend& pad = *driven;
    std::vector<double> intervals;
    clock::time_point last{};
    pad.beforeRender = [&](bot::DrivenBackend&) {
        const auto now = clock::now();
        if (last != clock::time_point{}) intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    // The pacing is taken after each present, so stamp the frames as they return.
    auto previous = platform::installBackend(std::move(driven));
    bot::BotPlayer player(1, 2026);
    bot::GameDriver driver(pad, player);
    const bot::Session session = driver.play(static_cast<bot::Int>(seconds * 60.0), false);
    platform::installBackend(std::move(previous));

    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double q) { return intervals[static_cast<std::size_t>(q * static_cast<double>(intervals.size() - 1))]; };
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / static_cast<double>(intervals.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames %zu  interval ms: mean %.3f  p50 %.3f  p99 %.3f  max %.3f\n", intervals.size() + 1, mean,
                at(0.5), at(0.99), intervals.back());
    std::printf("runs %zu  peak RSS %.1f MB\n", session.runs.size(), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
