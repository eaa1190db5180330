// What a frame, a tick, a restart and the start-up cost. The worst play frame
// is drawn by the game on the offscreen software renderer, then the same draw
// list is replayed with plain SDL calls (the same blend modes) on the same kind
// of renderer, so the ratio of the two is the game's own overhead per frame.
#include "BenchScenes.h"

#include "bot/DrivenBackend.h"
#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/platform.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SharpScale.h"
#include "shell/GameConstants.h"
#include "shell/GameMain.h"
#include "shell/Globals.h"
#include "shell/RankingBoard.h"
#include "shell/RunGame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

using platform::Backend;

// Installs a backend for one benchmark and puts the previous one back.
class Installed {
public:
    explicit Installed(std::unique_ptr<Backend> backend)
        : previous_(platform::installBackend(std::move(backend))) {}
    ~Installed() {
        releaseGlobals();
        platform::installBackend(std::move(previous_));
    }

private:
    std::unique_ptr<Backend> previous_;
};

std::unique_ptr<Backend> offscreen() {
    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Offscreen);
    sdl->random().seed(platform::HeadlessBackend::Seed);  // the same boards every run
    return sdl;
}

void BM_TickOnLateHardBoard(benchmark::State& state) {
    Installed backend(std::make_unique<platform::HeadlessBackend>());
    auto pf = lateHardBoard();
    for (auto _ : state) {
        pf->livesLeft = 5;
        pf->tick();
        if (pf->scroll % 320 == 0) pf->explosions->drain(pf->board->explosionQueue);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickOnLateHardBoard);

void BM_WorstFrameOffscreen(benchmark::State& state) {
    Installed backend(offscreen());
    WorstFrame frame;
    for (auto _ : state) {
        frame.draw();
        platform::_render(platform::FrameRate);
    }
}
BENCHMARK(BM_WorstFrameOffscreen)->Unit(benchmark::kMillisecond);

// The worst frame's draws, recorded once through the game, replayed with SDL alone.
class RawReplay {
public:
    RawReplay() {
        {
            auto driven = std::make_unique<bot::DrivenBackend>(offscreen());
            bot::DrivenBackend& recorder = *driven;
            Installed backend(std::move(driven));
            WorstFrame frame;
            for (int i = 0; i < 20; ++i) {  // the tint settles, the explosions run
                frame.draw();
                platform::_render(platform::FrameRate);
            }
            frame.draw();
            draws_ = recorder.drawsSoFar();
        }
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(platform::ScreenWidth),
                                                 static_cast<int>(platform::ScreenHeight), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(canvas_);
        for (const platform::DrawRecord& d : draws_) {
            if (d.kind != platform::DrawKind::Tex || textures_.count(d.path) != 0) continue;
            SDL_Surface* picture = IMG_Load(d.path.c_str());
            textures_[d.path] = SDL_CreateTextureFromSurface(renderer_, picture);
            opaque_[d.path] = isOpaque(picture);
            SDL_FreeSurface(picture);
        }
    }
    ~RawReplay() {
        for (auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(canvas_);
    }
    std::size_t size() const { return draws_.size(); }

    void draw() {
        for (const platform::DrawRecord& d : draws_) {
            SDL_Texture* texture = d.kind == platform::DrawKind::Tex ? textures_[d.path] : nullptr;
            replayDraw(renderer_, d, texture, d.kind == platform::DrawKind::Tex && opaque_[d.path]);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    std::vector<platform::DrawRecord> draws_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, bool> opaque_;
};

void BM_WorstFrameRawSdlReplay(benchmark::State& state) {
    RawReplay replay;
    for (auto _ : state) replay.draw();
    state.counters["draws"] = static_cast<double>(replay.size());
}
BENCHMARK(BM_WorstFrameRawSdlReplay)->Unit(benchmark::kMillisecond);

// The restart cost: a new play object with every sheet, sound and tune it loads.
template <bool Offscreen>
void BM_PlayfieldConstruction(benchmark::State& state) {
    Installed backend(Offscreen ? offscreen() : std::make_unique<platform::HeadlessBackend>());
    for (auto _ : state) {
        auto pf = std::make_shared<Playfield>();
        benchmark::DoNotOptimize(pf.get());
    }
}
BENCHMARK(BM_PlayfieldConstruction<true>)
    ->Name("BM_PlayfieldConstruction/offscreen")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayfieldConstruction<false>)
    ->Name("BM_PlayfieldConstruction/headless")
    ->Unit(benchmark::kMillisecond);

// Start-up to the first title frame (the opening animation left out): window,
// menus, keys, ranking board, then a run's objects and its first title frame.
void BM_FirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto driven = std::make_unique<bot::DrivenBackend>(offscreen());
        driven->keepDraws(false);
        std::chrono::steady_clock::time_point shown{};
        driven->beforeRender = [&](bot::DrivenBackend& d) {
            if (shown == std::chrono::steady_clock::time_point{})
                shown = std::chrono::steady_clock::now();
            d.closeWindow();
        };
        Installed backend(std::move(driven));
        setUpMainWindow();
        rankingBoard = std::make_shared<RankingBoard>();
        rankingBoard->setDefaults();
        platform::_oggInit();
        runGame();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}
BENCHMARK(BM_FirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame scaled onto a window 1.5 and 3 times its size (the width given), on
// the software renderer: into the window's pixels as the game does (0), or
// with SDL's own stretch, smooth from the frame at 1.5x and nearest at 3x (1).
void BM_ScaleFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const bool sdlStretch = state.range(1) != 0;
    const int frameW = static_cast<int>(platform::ScreenWidth);
    const int frameH = static_cast<int>(platform::ScreenHeight);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, width, width * 3 / 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(from->pixels);
    for (int i = 0; i < frameW * frameH; ++i)
        pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i / 2) * 2654435761u) >> 8);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        if (!sdlStretch)
            platform::sharpScale(
                {pixels, frameW, frameH, frameW},
                {static_cast<std::uint32_t*>(to->pixels), to->w, to->h, to->pitch / 4});
        else if (width % frameW == 0)
            SDL_BlitScaled(from, nullptr, to, nullptr);
        else
            SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        benchmark::DoNotOptimize(to->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(BM_ScaleFrame)->ArgsProduct({{1920, 3840}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
