// Scenes the benchmarks measure: a late board of the hardest difficulty and
// the heaviest play frame the game can draw.
#pragma once

#include "bot/DrivenBackend.h"
#include "play/Playfield.h"
#include "shell/ScreenTint.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace qm::bench {

// A run on difficulty 2 scrolled on to its seventh level with lives to spare.
std::shared_ptr<Playfield> lateHardBoard();

// Everything a play frame can show at once: every cell of the view open or
// flagged, 500 explosions, the goal line, the cat and the panel with a line,
// the strongest danger tint, the backdrop and the Shift frame.
class WorstFrame {
public:
    WorstFrame();
    void draw();
    std::shared_ptr<Playfield> playfield;
    ScreenTint tint;
};

// Whether every pixel of the picture is fully opaque (the game then draws it unblended).
bool isOpaque(SDL_Surface* picture);

// Replays one recorded draw with plain SDL calls and the blend modes the game
// uses (none for opaque pictures and fills at full alpha); the comparison the
// benchmarks make against the game's own drawing. texture is null for a fill.
void replayDraw(SDL_Renderer* renderer, const platform::DrawRecord& d, SDL_Texture* texture,
                bool opaque);

}  // namespace qm::bench
