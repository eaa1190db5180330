#include "audio/Tunes.h"

#include <cmath>
#include <numbers>

namespace qm::resgen {

namespace {

std::int64_t framesOf(double seconds) { return std::llround(seconds * sampleRate); }

double beats(int count, int bpm) { return count * 60.0 / bpm; }

// A click on every beat, long enough for the file's length.
Stereo clicks(int bpm, std::int64_t frames) {
    Stereo out(static_cast<std::size_t>(frames));
    for (int b = 0;; ++b) {
        const auto at = static_cast<std::size_t>(framesOf(beats(b, bpm)));
        if (at >= out.frames()) {
            break;
        }
        for (std::size_t i = 0; i < 2000 && at + i < out.frames(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double v = 0.5 * std::sin(2.0 * std::numbers::pi * 880.0 * t) * (1.0 - i / 2000.0);
            out.left[at + i] = v;
            out.right[at + i] = v;
        }
    }
    return out;
}

const std::int64_t pvFrames = framesOf(8.108) + framesOf(beats(128, 152));
const std::int64_t satsuiFrames = framesOf(beats(92 * 4, 173) + 2.0);
const std::int64_t optionFrames = framesOf(beats(16 * 4, 115));
const std::int64_t edFrames = framesOf(beats(28 * 4, 75) + 2.4);

}  // namespace

const std::vector<TuneRecipe>& tuneRecipes() {
    static const std::vector<TuneRecipe> recipes = {
        {"pv.ogg", 152, 8.108, pvFrames, [] { return clicks(152, pvFrames); }},
        {"satsui.ogg", 173, -1.0, satsuiFrames, [] { return clicks(173, satsuiFrames); }},
        {"option.ogg", 115, 0.0, optionFrames, [] { return clicks(115, optionFrames); }},
        {"ED.ogg", 75, -1.0, edFrames, [] { return clicks(75, edFrames); }},
    };
    return recipes;
}

}  // namespace qm::resgen
