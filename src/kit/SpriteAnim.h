// SpriteAnim: plays a one-row sprite sheet at twice its size, one tick per
// draw call. Each concrete animation (Animations.h) loads its sheet, sets the
// speed and cell size, and maps frame numbers to an offset and a sheet column.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace qm {

// What a frame map returns for a frame number.
struct AnimFrame {
    std::int64_t dx = 0;      // window px added to the draw position (not doubled)
    std::int64_t dy = 0;      // likewise
    std::int64_t column = 0;  // sheet cell to draw; -1 draws nothing this tick
};

class SpriteAnim {
public:
    virtual ~SpriteAnim() = default;

    // Draws the current frame with its top-left at (x, y) plus the frame's
    // offset, and counts one tick (also when the frame shows nothing).
    virtual void draw(std::int64_t x, std::int64_t y);
    // The frame map; every animation supplies its own.
    virtual AnimFrame frame(std::int64_t f) const = 0;
    // Starts again from frame number 0.
    virtual void reset();
    // Restarts when music time t (seconds) lies in another beat of `bpm` than
    // lastBeat. No music: t = -1.0 and bpm = -1.
    virtual void beatSync(double t, std::int64_t bpm);

    std::int64_t tick = 0;           // draw calls since creation or the last restart
    std::int64_t ticksPerFrame = 1;  // ticks each frame number lasts
    std::int64_t frameCount = -1;    // frame numbers of a looping animation; -1 if it does not loop
    platform::TexRef sheet;          // one row of frameWidth x frameHeight cells from (0, 0)
    std::int64_t frameWidth = 0;     // cell width in sheet px
    std::int64_t frameHeight = 0;    // cell height; 0 = square, set to frameWidth at first draw
    bool loop = false;               // frame numbers wrap at frameCount
    double lastBeat = 0.0;           // music time of the last beat restart

protected:
    SpriteAnim() = default;
};

}  // namespace qm
