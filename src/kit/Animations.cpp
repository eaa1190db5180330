#include "kit/Animations.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// The fields every constructor sets; frameHeight 0 is a square cell.
void setUp(SpriteAnim& anim, const char* path, Int ticksPerFrame, Int frameCount, Int frameWidth,
           Int frameHeight, bool loop) {
    anim.ticksPerFrame = ticksPerFrame;
    anim.frameCount = frameCount;
    anim.sheet = platform::_makeTex(path);
    anim.frameWidth = frameWidth;
    anim.frameHeight = frameHeight;
    anim.loop = loop;
}

constexpr AnimFrame column(Int c) { return {0, 0, c}; }
constexpr AnimFrame Nothing{0, 0, -1};

}  // namespace

RankingAnim::RankingAnim() { setUp(*this, "res/ani_ranking.png", 5, 36, 232, 48, true); }

AnimFrame RankingAnim::frame(Int f) const { return column(f <= 14 ? f : 0); }

RankInAnim::RankInAnim() { setUp(*this, "res/rankin.png", 3, 12, 16, 16, true); }

// Slides right 2 px a frame, from 120 px left of the draw position.
AnimFrame RankInAnim::frame(Int f) const { return {2 * f - 120, 0, f}; }

IconBobAnim::IconBobAnim() { setUp(*this, "res/icons.png", 5, 6, 16, 0, true); }

AnimFrame IconBobAnim::frame(Int f) const {
    static constexpr std::array<Int, 6> Bob{0, 1, 2, 3, 2, 1};
    return {0, Bob[static_cast<std::size_t>(f % 6)], 2};
}

GameOverAnim::GameOverAnim() { setUp(*this, "res/ani_gameOver.png", 5, -1, 160, 96, false); }

AnimFrame GameOverAnim::frame(Int f) const { return column(std::min<Int>(f, 46)); }

ClearAnim1::ClearAnim1() { setUp(*this, "res/clear-Sheet_1.png", 5, -1, 176, 96, false); }

// Plays, holds its last picture, then leaves the stage to ClearAnim2.
AnimFrame ClearAnim1::frame(Int f) const {
    if (f <= 6) return column(f);
    if (f <= 10) return column(6);
    return Nothing;
}

ClearAnim2::ClearAnim2() { setUp(*this, "res/clear-Sheet_2.png", 5, -1, 176, 96, false); }

// Waits for ClearAnim1, then cycles from column 1 for ever.
AnimFrame ClearAnim2::frame(Int f) const {
    if (f <= 10) return Nothing;
    return column((f - 10) % 23);
}

HowToPlayAnim::HowToPlayAnim() { setUp(*this, "res/HowToPlay-Sheet.png", 5, 26, 64, 64, true); }

AnimFrame HowToPlayAnim::frame(Int f) const { return column(f); }

CursorAnim::CursorAnim() { setUp(*this, "res/cursor3.png", 1, -1, 48, 0, false); }

// A quick pulse at each beat restart, then the resting picture.
AnimFrame CursorAnim::frame(Int f) const {
    if (f <= 2) return column(2);
    if (f <= 5) return column(1);
    return column(0);
}

GoalLineAnim::GoalLineAnim() { setUp(*this, "res/ani_clear.png", 5, 10, 160, 320, true); }

AnimFrame GoalLineAnim::frame(Int f) const { return column(f); }

PressAnim::PressAnim() { setUp(*this, "res/ani_press.png", 3, 50, 176, 96, true); }

AnimFrame PressAnim::frame(Int f) const { return column(f <= 10 ? f : 0); }

ExplosionAnim::ExplosionAnim() { setUp(*this, "res/explosion.png", 5, -1, 48, 0, false); }

AnimFrame ExplosionAnim::frame(Int f) const { return column(std::min<Int>(f, 7)); }

}  // namespace qm
