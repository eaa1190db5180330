/*
 * Routes each frame to the bot, to the session's menu presses or to its play, keeping the last
 * sight and the run and play-frame counts.
 */
#include "bot/SessionPlayer.h"

namespace qm::bot {

void SessionPlayer::newRun() {
    ++run_;
    playFrames_ = 0;
    bot_.newRun();
}

void SessionPlayer::step(DrivenBackend& pad, const GameSight& sight) {
    sight_ = sight;
    if (sight.playfield == nullptr || sight.rankingState == RankingState::Entering) {
        bot_.step(pad, sight);
        return;
    }
    if (!sight.playing) {
        // Letting every button go first keeps anything the bot or play left down out of the menu
        // presses.
        pad.releaseAll();
        menus(pad, sight.frameInRun);
        return;
    }
    // Counted before play runs, so the first play frame sees playFrames() as 1.
    ++playFrames_;
    play(pad, sight);
}

}  // namespace qm::bot
