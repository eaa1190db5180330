// SpriteAnim: plays a one-row sprite sheet at twice its size, one tick per
// draw call. Each concrete animation (Animations.h) loads its sheet, sets the
// speed and cell size, and maps frame numbers to an offset and a sheet column.
#pragma once

#include "platform/platform.h"

namespace qm {

// What a frame map returns for a frame number.
struct AnimFrame {
    Int dx = 0;      // window px added to the draw position (not doubled)
    Int dy = 0;      // likewise
    Int column = 0;  // sheet cell to draw; -1 draws nothing this tick
};

class SpriteAnim {
public:
    virtual ~SpriteAnim() = default;

    // Draws the current frame with its top-left at (x, y) plus the frame's
    // offset, and counts one tick (also when the frame shows nothing).
    virtual void draw(Int x, Int y);
    // The frame map; every animation supplies its own.
    virtual AnimFrame frame(Int f) const = 0;
    // Starts again from frame number 0.
    virtual void reset();
    // Restarts when music time t (seconds) lies in another beat of `bpm` than
    // lastBeat. No music: t = -1.0 and bpm = -1.
    virtual void beatSync(double t, Int bpm);

    Int tick = 0;            // draw calls since creation or the last restart
    Int ticksPerFrame = 1;   // ticks each frame number lasts
    Int frameCount = -1;     // frame numbers of a looping animation; -1 if it does not loop
    platform::TexRef sheet;  // one row of frameWidth x frameHeight cells from (0, 0)
    Int frameWidth = 0;      // cell width in sheet px
    Int frameHeight = 0;     // cell height; 0 = square, set to frameWidth at first draw
    bool loop = false;       // frame numbers wrap at frameCount
    double lastBeat = 0.0;   // music time of the last beat restart

protected:
    SpriteAnim() = default;
};

}  // namespace qm
