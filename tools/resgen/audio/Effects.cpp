#include "audio/Effects.h"

#include <cmath>
#include <numbers>

namespace qm::resgen {

namespace {

Stereo blip(double freq, double seconds) {
    const auto n = static_cast<std::size_t>(seconds * sampleRate);
    Stereo out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double env = std::min(1.0, t * 200.0) * (1.0 - t / seconds);
        const double v = std::sin(2.0 * std::numbers::pi * freq * t) * env;
        out.left[i] = v;
        out.right[i] = v;
    }
    return out;
}

}  // namespace

const std::vector<EffectRecipe>& effectRecipes() {
    static const std::vector<EffectRecipe> recipes = {
        {"flag.wav", [] { return blip(660.0, 0.08); }},
        {"power.wav", [] { return blip(880.0, 0.4); }},
        {"shift.wav", [] { return blip(440.0, 0.2); }},
        {"pipi.wav", [] { return blip(1760.0, 0.3); }},
        {"bomb.wav", [] { return blip(60.0, 0.8); }},
        {"pi67.wav", [] { return blip(1318.5, 0.06); }},
        {"noise09.wav", [] { return blip(110.0, 0.4); }},
        {"prayer1.wav", [] { return blip(523.25, 2.0); }},
        {"coin07.wav", [] { return blip(1975.5, 0.5); }},
        {"decision21.wav", [] { return blip(987.8, 0.25); }},
        {"bomb1.wav", [] { return blip(45.0, 1.5); }},
        {"chime00.wav", [] { return blip(1567.98, 1.5); }},
        {"strike1.wav", [] { return blip(70.0, 1.2); }},
        {"noise.wav", [] { return blip(3000.0, 0.3); }},
        {"bobobo-bo.bo-bobo.wav", [] { return blip(98.0, 2.0); }},
        {"sword.wav", [] { return blip(2637.0, 1.2); }},
    };
    return recipes;
}

}  // namespace qm::resgen
