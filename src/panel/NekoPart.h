// One sprite of the cat mascot: a sheet of equal cells whose frame is picked
// from the millisecond clock. Each part maps (animation id, frame index) to a
// cell; some ids are one-shots that switch the part to a follow-on id by
// themselves. Owned by NekoCharacter.
#pragma once

#include "platform/platform.h"

#include <optional>

namespace qm {

// The cell a part shows for one frame index: an offset in window pixels
// (added as is, not doubled) and the sheet cell; column -1 draws nothing.
struct PartFrame {
    Int dx = 0;
    Int dy = 0;
    Int column = 0;
    Int row = 0;
};

class NekoPart {
public:
    virtual ~NekoPart() = default;

    // Draws the current frame at twice its cell size with its top-left corner
    // at window pixel (x, y). `now` is a _sysTime value in milliseconds.
    virtual void draw(Int x, Int y, Int now);
    // The part's frame map under its current id; none for an id it does not
    // know. Under a one-shot id, the last index also switches `anim` to the
    // follow-on id (never touching `animStart`).
    virtual std::optional<PartFrame> frameRect(Int index) = 0;
    // Starts animation `anim` at `now`; any id is accepted.
    virtual void setAnim(Int anim, Int now);

    Int msPerFrame = 0;
    Int frameCount = 0;  // index modulo this; -1 would mean no wrap
    platform::TexRef sheet;
    Int cellWidth = 0;  // sheet pixels
    Int cellHeight = 0;
    Int anim = 0;
    Int animStart = 0;  // ms

protected:
    NekoPart() = default;
    // The frame index for `now` under the current animation.
    Int frameIndex(Int now) const;
};

}  // namespace qm
