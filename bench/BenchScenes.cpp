/*
 * Builds the scenes the benchmarks measure and the helpers that replay a recorded draw list with
 * plain SDL. lateHardBoard advances a fresh difficulty-2 playfield by ticking it, and WorstFrame
 * sets up a static, fully loaded playfield that draw() renders in layers. isOpaque decides whether
 * a picture can be drawn without blending, and replayDraw uses that to turn one DrawRecord back
 * into SDL calls.
 */
#include "BenchScenes.h"

#include "platform/platform.h"
#include "shell/Backdrop.h"
#include "shell/Globals.h"

#include <string>

namespace qm::bench {

std::shared_ptr<Playfield> lateHardBoard() {
    auto pf = std::make_shared<Playfield>();
    pf->setOrigin(64, 64);
    pf->applyDifficulty(2);
    pf->beginPlay();
    // Lives are refilled before every tick so the run cannot end before scroll reaches 2200.
    while (pf->scroll < 2200) {
        pf->livesLeft = 5;
        pf->tick();
    }
    return pf;
}

WorstFrame::WorstFrame() {
    // Loads res/back(0).jpg, res/back(1).jpg and so on, one for each slot in backgrounds.
    for (std::size_t k = 0; k < backgrounds.size(); ++k) {
        backgrounds[k] = platform::_makeTex("res/back(" + std::to_string(k) + ").jpg");
    }
    playfield = std::make_shared<Playfield>();
    Playfield& pf = *playfield;
    pf.setOrigin(64, 64);
    pf.applyDifficulty(2);
    pf.beginPlay();
    pf.scroll = 8;
    pf.goal = 200;  // the goal line in view
    MineBoard& board = *pf.board;
    for (std::int64_t y = 0; y < 24; ++y) {
        for (std::int64_t x = 0; x < 10; ++x) {
            if (board.state(x, y) == CellState::NoCell) continue;
            // Cells where (x + y) % 5 == 0 become flags; the rest show 1 to 8, e.g. x=1, y=1 gives
            // 1 + 4 % 8 = 5.
            board.setState(x, y,
                           (x + y) % 5 == 0 ? CellState::Flag : shownState(1 + (x * 3 + y) % 8));
        }
    }
    // Spreads the explosions over x 0..9 and y 0..20, e.g. i=137 lands at (7, 13).
    for (std::int64_t i = 0; i < 500; ++i) pf.explosions->add(i % 10, (i / 10) % 21);
    pf.livesLeft = 5;  // every heart on the panel
}

void WorstFrame::draw() {
    Playfield& pf = *playfield;
    // Later draws cover earlier ones, so the backdrop goes first and the status panel last.
    drawBackdrop(pf);
    tint.fadeAndDraw(255);
    pf.drawPlayScreen();
    pf.drawShiftFrame();
    pf.drawStatusPanel();
}

bool isOpaque(SDL_Surface* picture) {
    // Converting to ARGB8888 puts alpha in the top byte whatever the source format, and rows are
    // stepped by pitch.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) opaque = opaque && (row[x] >> 24) == 0xFF;
    }
    SDL_FreeSurface(argb);
    return opaque;
}

void replayDraw(SDL_Renderer* renderer, const platform::DrawRecord& d, SDL_Texture* texture,
                bool opaque) {
    // The colour is packed as ARGB, so 0x80FF0000 gives a=128, r=255, g=0, b=0.
    const auto a = static_cast<Uint8>(d.colour >> 24);
    const auto r = static_cast<Uint8>(d.colour >> 16);
    const auto g = static_cast<Uint8>(d.colour >> 8);
    const auto b = static_cast<Uint8>(d.colour);
    const SDL_FRect dst{static_cast<float>(d.dstX), static_cast<float>(d.dstY),
                        static_cast<float>(d.dstW), static_cast<float>(d.dstH)};
    if (d.kind != platform::DrawKind::Tex) {
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    // A picture is drawn unblended only when it is opaque and drawn at full alpha.
    SDL_SetTextureBlendMode(texture, opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    const SDL_Rect src{static_cast<int>(d.srcX), static_cast<int>(d.srcY), static_cast<int>(d.srcW),
                       static_cast<int>(d.srcH)};
    SDL_RenderCopyF(renderer, texture, &src, &dst);
}

}  // namespace qm::bench
