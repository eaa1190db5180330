#include "kit/SpriteAnim.h"

namespace qm {

void SpriteAnim::draw(Int x, Int y) {
    Int f = tick / ticksPerFrame;
    if (loop) f = f % frameCount;
    const AnimFrame r = frame(f);
    // Time is counted in draw calls, so a frame that shows nothing still counts.
    tick += 1;
    if (r.column == -1) return;
    if (frameHeight == 0) frameHeight = frameWidth;
    platform::_texDrawScale(
        sheet, static_cast<double>(x + r.dx), static_cast<double>(y + r.dy),
        static_cast<double>(2 * frameWidth), static_cast<double>(2 * frameHeight),
        static_cast<double>(frameWidth * r.column), 0.0, static_cast<double>(frameWidth),
        static_cast<double>(frameHeight), platform::OpaqueWhite);
}

void SpriteAnim::reset() { tick = 0; }

void SpriteAnim::beatSync(double t, Int bpm) {
    const double spb = 60.0 / static_cast<double>(bpm);
    // Beat numbers truncate toward zero, so a small negative t shares beat 0.
    const auto a = static_cast<Int>(lastBeat / spb);
    const auto b = static_cast<Int>(t / spb);
    if (a != b) {
        lastBeat = t;
        reset();
    }
}

}  // namespace qm
