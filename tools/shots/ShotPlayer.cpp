/*
 * Drives a scripted SessionPlayer session and saves a picture at each named moment. The
 * constructor registers four sheets with the pad, so frameDrawn can ask each frame whether any of
 * them was drawn. menus and play script the input, adjust sets lives, and frameDrawn decides when
 * to call snap, which saves each moment once through the save callback. The frame numbers are
 * tuned together across these methods: Shift is held on play frames 240 to 249 so the shift snap
 * at 245 lands inside that window, and lives stay at 1 through frames 300 to 329 so the tint snap
 * at 329 catches it.
 */
#include "ShotPlayer.h"

#include "play/Playfield.h"
#include "shell/GameConstants.h"

#include <algorithm>
#include <cstdio>

namespace qm::shots {

namespace {

// frameDrawn treats a sheet as shown on a frame when watchedThisFrame gives more than zero for its
// path.
constexpr const char* ExplosionSheet = "res/explosion.png";
constexpr const char* ShiftSheet = "res/shiftFrame2.png";
constexpr const char* ClearSheet = "res/clear-Sheet_1.png";
constexpr const char* GameOverSheet = "res/ani_gameOver.png";

// Rows of the view holding bombs whose remaining cells are decided while some are still closed.
Int settledRowsShown(const Playfield& pf) {
    // Scans 21 rows, from scroll / 16 to 20 rows further down; with scroll 40 that is rows 2 to
    // 22. A row counts when it is settled, holds bombs, and has more unopened cells than flags.
    Int settled = 0;
    for (Int y = pf.scroll / 16; y <= pf.scroll / 16 + 20; ++y) {
        const bool open = pf.board->unopenedInRow(y) > pf.board->flagsInRow(y);
        if (pf.board->rowSettled(y) && pf.board->bombsInRow(y) > 0 && open) ++settled;
    }
    return settled;
}

}  // namespace

ShotPlayer::ShotPlayer(bot::DrivenBackend& pad, std::string folder, Save save)
    : SessionPlayer(0, 144), pad_(pad), folder_(std::move(folder)), save_(std::move(save)) {
    for (const char* sheet : {ExplosionSheet, ShiftSheet, ClearSheet, GameOverSheet})
        pad_.watch(sheet);
}

// done() compares taken_'s size with this list's size, so snap must only ever receive names from
// this list.
const std::vector<std::string>& ShotPlayer::moments() {
    static const std::vector<std::string> all{"01-opening-picture-144",
                                              "02-title",
                                              "03-cursor-speed-menu",
                                              "04-difficulty-menu-yabai",
                                              "05-early-play",
                                              "06-just-after-an-explosion",
                                              "07-settled-rows",
                                              "08-shift-frame",
                                              "09-danger-tint-one-life",
                                              "10-goal-line-and-staff-roll",
                                              "11-clear",
                                              "12-ranking-name-entry",
                                              "13-game-over"};
    return all;
}

void ShotPlayer::snap(const std::string& moment) {
    // Later calls for a moment already taken do nothing. This lets conditions that stay true for
    // many frames, such as settled rows, fire every frame.
    if (taken_.count(moment) != 0) return;
    save_(folder_ + "/" + moment + ".png");
    taken_.insert(moment);
    std::printf("%s at frame %lld\n", moment.c_str(), static_cast<long long>(pad_.frames()));
    std::fflush(stdout);
}

// First run: the title stays a while, the cursor speed is set to the fastest,
// six more Downs on the second difficulty reveal the third, then back up to the
// first. Later runs: straight through to the first difficulty.
void ShotPlayer::menus(bot::DrivenBackend& pad, Int f) {
    // Later runs press Enter on frames 2 and 4 and A on frame 6. The first run presses Down on
    // every even frame from 66 to 78, seven presses in all.
    if (run() > 1) {
        if (f == 2 || f == 4) pad.setButton(PadButton::Enter, true);
        if (f == 6) pad.setButton(PadButton::A, true);
        return;
    }
    if (f == 41 || f == 63) pad.setButton(PadButton::Enter, true);
    if (f == 61) pad.setButton(PadButton::Up, true);
    if (f >= 66 && f <= 78 && f % 2 == 0) pad.setButton(PadButton::Down, true);
    if (f == 92 || f == 94) pad.setButton(PadButton::Up, true);
    if (f == 96) pad.setButton(PadButton::A, true);
}

void ShotPlayer::play(bot::DrivenBackend& pad, const bot::GameSight& sight) {
    if (run() > 1) {
        pad.releaseAll();
        pad.setButton(PadButton::C, true);  // nobody plays: the rows come fast and cost lives
        return;
    }
    bot().step(pad, sight);
    // The bot's buttons are released and Shift is held for play frames 240 to 249.
    if (playFrames() >= 240 && playFrames() < 250) {
        pad.releaseAll();
        pad.setButton(PadButton::Shift, true);
    }
    // Once the early moments are taken, the board comes faster.
    if (playFrames() > 400) pad.setButton(PadButton::C, true);
}

void ShotPlayer::adjust(Playfield& pf) {
    if (run() != 1) return;
    // Only the first run is changed. From play frame 300 to 329 lives are forced to 1; at any
    // other time lives below 2 are raised to 2 and higher counts are left alone.
    const bool tintStretch = playFrames() >= 300 && playFrames() < 330;
    pf.livesLeft = tintStretch ? 1 : std::max<Int>(pf.livesLeft, 2);
}

void ShotPlayer::frameDrawn() {
    const Int frame = pad_.frames();
    const Playfield* pf = sight().playfield;
    if (pf == nullptr) {
        // With no playfield yet, only the opening picture can be taken, and only on frame 720.
        if (frame == 720) snap("01-opening-picture-144");  // picture 144 shows on frames 720 to 724
        return;
    }
    if (!sight().playing) {
        if (run() == 1 && sight().frameInRun == 30) snap("02-title");
        if (run() == 1 && sight().frameInRun == 55) snap("03-cursor-speed-menu");
        if (run() == 1 && sight().frameInRun == 88) snap("04-difficulty-menu-yabai");
        return;
    }
    // This counter runs across every run and increments only while names are being entered, so the
    // snap comes on the third such frame. The clear and game-over counters work the same way, on
    // their 30th and 150th frames with that sheet shown.
    if (sight().rankingState == RankingState::Entering && ++entryFrames_ == 3)
        snap("12-ranking-name-entry");
    if (run() == 1) {
        if (playFrames() == 180) snap("05-early-play");
        if (pad_.watchedThisFrame(ExplosionSheet) > 0) snap("06-just-after-an-explosion");
        if (settledRowsShown(*pf) >= 2) snap("07-settled-rows");
        if (playFrames() == 245 && pad_.watchedThisFrame(ShiftSheet) > 0) snap("08-shift-frame");
        if (playFrames() == 329) snap("09-danger-tint-one-life");
        // Waits until the scroll has gone at least 200 past the goal after it was reached.
        if (pf->goalReached && pf->scroll >= pf->goal + 200) snap("10-goal-line-and-staff-roll");
        if (pad_.watchedThisFrame(ClearSheet) > 0 && ++clearFrames_ == 30) snap("11-clear");
    } else if (pad_.watchedThisFrame(GameOverSheet) > 0 && ++overFrames_ == 150) {
        snap("13-game-over");
    }
}

}  // namespace qm::shots
