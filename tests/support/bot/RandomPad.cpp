/*
 * In play, each listed button is set down or up every frame by an independent draw from a seeded
 * generator, so a given seed and difficulty always mash the same way; in the menus and at the name
 * entry the frame is handed to the guide bot instead.
 */
#include "bot/RandomPad.h"

#include "shell/GameConstants.h"

#include <array>

namespace qm::bot {

void RandomPad::step(DrivenBackend& pad, const GameSight& sight) {
    if (!sight.playing || sight.rankingState == RankingState::Entering) {
        guide_.step(pad, sight);
        return;
    }
    // Chance in 100 of a button being down on a frame.
    static constexpr std::array<std::pair<Int, int>, 10> Buttons{{
        {PadButton::A, 30},
        {PadButton::B, 20},
        {PadButton::C, 40},
        {PadButton::Enter, 30},
        {PadButton::Shift, 15},
        {PadButton::Left, 30},
        {PadButton::Right, 30},
        {PadButton::Up, 30},
        {PadButton::Down, 35},
        {3, 10},  // an unused button too
    }};
    std::uniform_int_distribution<int> percent(0, 99);
    // Each draw is 0 to 99 and the button is down when it falls under its chance, so a chance of
    // 30 means down on about 30 frames in 100; every listed button is set each frame, so none
    // stays down from the frame before.
    for (const auto& [button, chance] : Buttons) pad.setButton(button, percent(rng_) < chance);
}

}  // namespace qm::bot
