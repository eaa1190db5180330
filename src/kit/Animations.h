// The game's eleven sprite-sheet animations. Each constructor loads its sheet
// and sets the speed and cell size; frame() is its frame map.
#pragma once

#include "kit/SpriteAnim.h"

namespace qm {

// Ranking board banner during name entry; 180-tick cycle.
class RankingAnim : public SpriteAnim {
public:
    RankingAnim();
    AnimFrame frame(Int f) const override;
};

// Marker sliding in beside the row being named; 36-tick cycle.
class RankInAnim : public SpriteAnim {
public:
    RankInAnim();
    AnimFrame frame(Int f) const override;
};

// Bobbing cursor icon of the option menus; 30-tick cycle.
class IconBobAnim : public SpriteAnim {
public:
    IconBobAnim();
    AnimFrame frame(Int f) const override;
};

// Game-over ending; holds its last picture.
class GameOverAnim : public SpriteAnim {
public:
    GameOverAnim();
    AnimFrame frame(Int f) const override;
};

// First half of the clear ending; shows nothing from tick 55 on.
class ClearAnim1 : public SpriteAnim {
public:
    ClearAnim1();
    AnimFrame frame(Int f) const override;
};

// Second half of the clear ending, drawn over ClearAnim1; starts at tick 55.
class ClearAnim2 : public SpriteAnim {
public:
    ClearAnim2();
    AnimFrame frame(Int f) const override;
};

// How-to-play panel of the title, menus and play; 130-tick cycle.
class HowToPlayAnim : public SpriteAnim {
public:
    HowToPlayAnim();
    AnimFrame frame(Int f) const override;
};

// Board cursor; restarted on every beat of the music.
class CursorAnim : public SpriteAnim {
public:
    CursorAnim();
    AnimFrame frame(Int f) const override;
};

// Goal line across the board; 50-tick cycle.
class GoalLineAnim : public SpriteAnim {
public:
    GoalLineAnim();
    AnimFrame frame(Int f) const override;
};

// Title's press prompt; 150-tick cycle.
class PressAnim : public SpriteAnim {
public:
    PressAnim();
    AnimFrame frame(Int f) const override;
};

// One explosion on the board; holds its last picture.
class ExplosionAnim : public SpriteAnim {
public:
    ExplosionAnim();
    AnimFrame frame(Int f) const override;
};

}  // namespace qm
