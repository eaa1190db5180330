// The explosions of one run: every bomb that goes off gets an animation at its
// cell, kept for the rest of the run in 500 places that are reused oldest first.
// Fed once per drawn frame from the board's explosion queue. Owned by Playfield.
#pragma once

#include "platform/platform.h"
#include "play/PlayTypes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qm {

class ExplosionAnim;

class ExplosionList {
public:
    static constexpr Int Capacity = 500;

    ExplosionList();
    virtual ~ExplosionList();

    // Starts an explosion at column x, absolute row y.
    virtual void add(Int x, Int y);
    // Takes the cells in front of the marker, starts their explosions and puts the marker back.
    virtual void drain(platform::Queue<CellPos>& queue);
    // Draws every explosion, rising with the board; each draw is one animation tick.
    virtual void draw(Point origin, Int scroll);

    std::array<Int, Capacity> columns{};
    std::array<Int, Capacity> rows{};
    Int count = 0;
    std::array<std::shared_ptr<ExplosionAnim>, Capacity> anims{};

private:
    Int added_ = 0;  // explosions started this run; the next one takes place added_ mod 500
};

}  // namespace qm
