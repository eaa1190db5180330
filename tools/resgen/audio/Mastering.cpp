#include "audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "audio/Measure.h"

namespace qm::resgen {

namespace {

// Half the width of the gain's dip around a peak.
constexpr std::ptrdiff_t Reach = SampleRate / 200;

// The gain each frame needs on its own to stay under the ceiling.
std::vector<double> neededGain(const Stereo& audio, double ceiling) {
    std::vector<double> need(audio.frames());
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        const double peak = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    return need;
}

// Frame `k` of the tune as it plays on: past the end into the loop start,
// before the start (a loop from 0.0) back from the end; -1 where it is silent.
std::ptrdiff_t playedFrame(std::ptrdiff_t k, std::ptrdiff_t n, std::ptrdiff_t loopFrame) {
    if (k >= n) {
        return loopFrame < 0 ? -1 : loopFrame + (k - n);
    }
    if (k < 0) {
        return loopFrame == 0 ? n + k : -1;
    }
    return k;
}

// The lowest of `values` over each window of 2 * reach + 1 frames around a
// frame (a sliding minimum), then the mean of that over the same window: the
// mean of minima that each include the frame never exceeds the frame's own
// value, and it moves in straight ramps.
std::vector<double> smoothDips(const std::vector<double>& need, std::ptrdiff_t loopFrame) {
    const auto n = static_cast<std::ptrdiff_t>(need.size());
    const auto at = [&](std::ptrdiff_t k) {
        const std::ptrdiff_t j = playedFrame(k, n, loopFrame);
        return j < 0 ? 1.0 : need[static_cast<std::size_t>(j)];
    };
    // Minima for frames -reach .. n + reach, so the mean can look past both ends.
    std::vector<double> lowest(static_cast<std::size_t>(n + 2 * Reach));
    std::deque<std::ptrdiff_t> window;  // candidates, their values rising
    for (std::ptrdiff_t k = -2 * Reach; k < n + 2 * Reach; ++k) {
        while (!window.empty() && at(window.back()) >= at(k)) {
            window.pop_back();
        }
        window.push_back(k);
        const std::ptrdiff_t centre = k - Reach;
        while (window.front() < centre - Reach) {
            window.pop_front();
        }
        if (centre >= -Reach && centre < n + Reach) {
            lowest[static_cast<std::size_t>(centre + Reach)] = at(window.front());
        }
    }
    std::vector<double> gain(need.size());
    double sum = 0.0;
    for (std::ptrdiff_t k = 0; k < 2 * Reach + 1; ++k) {
        sum += lowest[static_cast<std::size_t>(k)];
    }
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        gain[static_cast<std::size_t>(i)] = std::min(1.0, sum / static_cast<double>(2 * Reach + 1));
        if (i + 1 < n) {
            sum += lowest[static_cast<std::size_t>(i + 2 * Reach + 1)] -
                   lowest[static_cast<std::size_t>(i)];
        }
    }
    return gain;
}

}  // namespace

void master(Stereo& audio, double loudness, double ceiling, double loopStart) {
    const double level = std::pow(10.0, (loudness - integratedLoudness(audio)) / 20.0);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        audio.left[i] *= level;
        audio.right[i] *= level;
    }
    const std::ptrdiff_t loopFrame =
        loopStart < 0.0 ? -1 : static_cast<std::ptrdiff_t>(std::llround(loopStart * SampleRate));
    const std::vector<double> gain = smoothDips(neededGain(audio, ceiling), loopFrame);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        // The running sums leave a rounding error far under a millionth.
        audio.left[i] = std::clamp(audio.left[i] * gain[i], -ceiling, ceiling);
        audio.right[i] = std::clamp(audio.right[i] * gain[i], -ceiling, ceiling);
    }
}

}  // namespace qm::resgen
