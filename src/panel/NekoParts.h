// The nine parts of the cat mascot, back to front as NekoCharacter draws
// them. Each constructor loads its sheet and sets the constant fields.
#pragma once

#include "panel/NekoPart.h"

namespace qm {

// Ring behind the cat: 16 cells turning, whatever the id.
class NekoRingBack : public NekoPart {
public:
    NekoRingBack();
    std::optional<PartFrame> frameRect(Int index) override;
};

// Ring in front of the cat: 16 cells turning, whatever the id.
class NekoRingFront : public NekoPart {
public:
    NekoRingFront();
    std::optional<PartFrame> frameRect(Int index) override;
};

// The body: one still cell.
class NekoBody : public NekoPart {
public:
    NekoBody();
    std::optional<PartFrame> frameRect(Int index) override;
};

// Light shimmer over the body: 16 cells under id 0.
class NekoBodyLight : public NekoPart {
public:
    NekoBodyLight();
    std::optional<PartFrame> frameRect(Int index) override;
};

// The chest strip: its row tells the lives, its frames drive the bob.
// Even ids 2k loop row k; odd ids 2k + 1 play row k once, then become 2k.
class NekoBodyPi : public NekoPart {
public:
    NekoBodyPi();
    std::optional<PartFrame> frameRect(Int index) override;
    // Vertical offset of the whole cat in window pixels for `now`:
    // 0, 4, 6, 4, 0, -4, -6, -4 over the eight columns; 0 for an unknown id.
    virtual Int bob(Int now);
};

// The head: eight cells under any id.
class NekoHead : public NekoPart {
public:
    NekoHead();
    std::optional<PartFrame> frameRect(Int index) override;
};

// Brows: id a shows column a, still.
class NekoBrows : public NekoPart {
public:
    NekoBrows();
    std::optional<PartFrame> frameRect(Int index) override;
};

// Mouth: id a shows column a, still.
class NekoMouth : public NekoPart {
public:
    NekoMouth();
    std::optional<PartFrame> frameRect(Int index) override;
};

// Eyes: 0 open, 2 a loop, 3 a one-shot ending in 0, 7 and 9 still cells;
// 10 + e is a blink over id e that returns to e.
class NekoEyes : public NekoPart {
public:
    NekoEyes();
    std::optional<PartFrame> frameRect(Int index) override;
    // Starts a blink over the current id where that id can blink (0, 2, 3).
    virtual void blink(Int now);
};

}  // namespace qm
