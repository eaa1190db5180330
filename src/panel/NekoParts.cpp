// The nine cat parts: their sheets, cell sizes, timings and frame maps.
#include "panel/NekoParts.h"

#include <numbers>

namespace qm {

namespace {

// Sets the constant fields every part's constructor sets.
void setUp(NekoPart& part, const char* path, Int cellWidth, Int cellHeight, Int msPerFrame,
           Int frameCount) {
    part.msPerFrame = msPerFrame;
    part.frameCount = frameCount;
    part.sheet = platform::_makeTex(path);
    part.cellWidth = cellWidth;
    part.cellHeight = cellHeight;
}

// Sixteen cells in two rows of eight.
PartFrame twoRows(Int index) { return PartFrame{0, 0, index % 8, index / 8}; }

// A still cell per id, for sheets of `columns` cells in one row.
std::optional<PartFrame> stillById(Int id, Int columns) {
    if (id < 0 || id >= columns) return std::nullopt;
    return PartFrame{0, 0, id, 0};
}

}  // namespace

NekoRingBack::NekoRingBack() { setUp(*this, "res/neko/ring_back_2.png", 256, 256, 50, 16); }

std::optional<PartFrame> NekoRingBack::frameRect(Int index) { return twoRows(index); }

NekoRingFront::NekoRingFront() { setUp(*this, "res/neko/ring_front_2.png", 256, 256, 50, 16); }

std::optional<PartFrame> NekoRingFront::frameRect(Int index) { return twoRows(index); }

NekoBody::NekoBody() { setUp(*this, "res/neko/body_22.png", 256, 256, 1, 2); }

std::optional<PartFrame> NekoBody::frameRect(Int) { return PartFrame{0, 0, 0, 0}; }

NekoBodyLight::NekoBodyLight() { setUp(*this, "res/neko/body_light_3.png", 256, 256, 50, 16); }

std::optional<PartFrame> NekoBodyLight::frameRect(Int index) {
    if (anim != 0) return std::nullopt;
    return twoRows(index);
}

NekoBodyPi::NekoBodyPi() { setUp(*this, "res/neko/body_pi.png", 64, 32, 50, 8); }

std::optional<PartFrame> NekoBodyPi::frameRect(Int index) {
    if (anim < 0 || anim > 7) return std::nullopt;
    const Int row = anim / 2;
    // An odd id plays its row once, then its even partner loops the same row.
    if (anim % 2 == 1 && index >= 7) anim = 2 * row;
    return PartFrame{0, 0, index, row};
}

Int NekoBodyPi::bob(Int now) {
    const Int index = ((now - animStart) / msPerFrame) % frameCount;
    const std::optional<PartFrame> frame = frameRect(index);
    if (!frame) return 0;
    const double turn = static_cast<double>(frame->column) / 4.0 * std::numbers::pi;
    return static_cast<Int>(platform::_sin(turn) * 6.0);
}

NekoHead::NekoHead() { setUp(*this, "res/neko/body_head.png", 80, 80, 80, 8); }

std::optional<PartFrame> NekoHead::frameRect(Int index) { return PartFrame{0, 0, index, 0}; }

NekoBrows::NekoBrows() { setUp(*this, "res/neko/face_mayu.png", 48, 16, 1, 8); }

// The sheet holds seven brows; an id past them has no cell.
std::optional<PartFrame> NekoBrows::frameRect(Int) { return stillById(anim, 7); }

NekoMouth::NekoMouth() { setUp(*this, "res/neko/face_mouth.png", 48, 16, 1, 8); }

std::optional<PartFrame> NekoMouth::frameRect(Int) { return stillById(anim, 8); }

NekoEyes::NekoEyes() { setUp(*this, "res/neko/face_f_1_16.png", 48, 48, 80, 8); }

std::optional<PartFrame> NekoEyes::frameRect(Int index) {
    switch (anim) {
    case 0:
        return PartFrame{0, 0, 0, 0};
    case 2:
        return PartFrame{0, 0, index, 1};
    case 3:
        if (index >= 7) anim = 0;
        return PartFrame{0, 0, index, 2};
    case 7:
        return PartFrame{0, 0, 0, 7};
    case 9:
        return PartFrame{0, 0, 3, 7};
    default:
        break;
    }
    if (anim >= 10 && anim <= 19) {
        // A blink closes over five cells and hands back to the id it interrupted.
        if (index < 5) return PartFrame{0, 0, index, 0};
        anim -= 10;
        return PartFrame{0, 0, 5, 0};
    }
    return std::nullopt;
}

void NekoEyes::blink(Int now) {
    if (anim == 0 || anim == 2 || anim == 3) setAnim(anim + 10, now);
}

}  // namespace qm
