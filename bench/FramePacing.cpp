// Windowed sessions of the game, measured from its window (run it under a
// display, e.g. xvfb-run). Without arguments it runs, each in a fresh process:
//
//   session [seconds] [scale]
//                      the whole opening, the title, the menus, then the bot
//                      playing difficulty 1 (180 s by default), each run
//                      restarted with Esc after 40 s of play unless it ended
//                      before: frames per second and intervals between
//                      presented frames in play (mean, p50, p99, longest),
//                      launch to the opening's first frame and to the first
//                      title frame, the frames holding a restart, and the peak
//                      and final resident memory of the process; with a
//                      scale, the window is made that many times the
//                      game's size once it opens;
//   skip               the opening skipped at its first frame: launch to the
//                      first title frame;
//   worst              the heaviest play frame drawn by the game on the
//                      window, then the same draw list (same blend modes)
//                      replayed with plain SDL calls on the window's own
//                      renderer: time per frame of both and their ratio.
//
// Launch is the process's start as the system recorded it.
#include "BenchScenes.h"

#include "bot/BotPlayer.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "platform/backend.h"
#include "platform/decoding/Decoding.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/platform.h"
#include "platform/sdl/MenuBar.h"
#include "platform/sdl/SdlBackend.h"
#include "play/Playfield.h"
#include "shell/GameConstants.h"
#include "shell/GameMain.h"
#include "shell/Globals.h"

#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qm;
using clock_type = std::chrono::steady_clock;

// Seconds since the process started, from the kernel's record of its start.
double sinceLaunch() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;  // field 22: start time in clock ticks after boot
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Spread {
    double mean = 0, p50 = 0, p99 = 0, max = 0;
    std::size_t count = 0;
};

Spread spread(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    s.p50 = at(0.5);
    s.p99 = at(0.99);
    s.max = v.back();
    s.count = v.size();
    return s;
}

// The bot, with the opening skipped at once when asked, and each run
// restarted with Esc after a while of play.
class SessionPlayer : public bot::Player {
public:
    SessionPlayer(bool skipOpening, bot::Int playFramesPerRun)
        : skip_(skipOpening), perRun_(playFramesPerRun) {}
    void newRun() override {
        ++runs;
        playFrames_ = 0;
        bot_.newRun();
    }
    void step(bot::DrivenBackend& pad, const bot::GameSight& sight) override {
        const auto started = clock_type::now();
        play(pad, sight);
        const double ms =
            std::chrono::duration<double, std::milli>(clock_type::now() - started).count();
        if (sight.playing) thinking.push_back(ms);
    }
    // Milliseconds the bot took to choose its buttons, per play frame: part of
    // each frame's time that the game itself does not spend.
    std::vector<double> thinking;

private:
    void play(bot::DrivenBackend& pad, const bot::GameSight& sight) {
        sight_ = sight;
        if (runs == 0) {  // the opening: A, pressed afresh every other frame
            pad.releaseAll();
            if (skip_ && pad.acts() % 2 == 0) pad.setButton(PadButton::A, true);
            return;
        }
        if (sight.playing && sight.playfield != nullptr) {
            ++playFrames_;
            const Int level = sight.playfield->backgroundIndex();
            if (level != lastLevel_ && playFrames_ > 1) ++levelChanges;
            lastLevel_ = level;
            if (playFrames_ >= perRun_ && sight.rankingState == RankingState::Idle) {
                pad.releaseAll();
                pad.setButton(PadButton::Restart, true);
                return;
            }
        } else {
            lastLevel_ = -1;
        }
        bot_.step(pad, sight);
    }

public:
    const bot::GameSight& sight() const { return sight_; }
    int runs = 0;
    int levelChanges = 0;

private:
    using Int = bot::Int;
    bool skip_;
    Int perRun_;
    Int playFrames_ = 0;
    Int lastLevel_ = -1;
    bot::BotPlayer bot_{1, 2026};
    bot::GameSight sight_;
};

// Sets the window (the game's client area below the menu bar) to `scale`
// times the game's size.
void scaleWindow(platform::SdlBackend& window, double scale) {
    SDL_Window* sdlWindow = SDL_RenderGetWindow(window.sdlRenderer());
    SDL_SetWindowSize(sdlWindow,
                      static_cast<int>(static_cast<double>(platform::ScreenWidth) * scale),
                      static_cast<int>(static_cast<double>(platform::ScreenHeight) * scale) +
                          platform::MenuBar::height());
}

int session(double seconds, bool skip, double scale) {
    const double atMain = sinceLaunch();
    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Window);
    platform::SdlBackend& window = *sdl;
    sdl->random().seed(platform::HeadlessBackend::Seed);  // the same boards every session
    auto driven = std::make_unique<bot::DrivenBackend>(std::move(sdl));
    bot::DrivenBackend& pad = *driven;
    pad.watch("res/explosion.png");
    auto previous = platform::installBackend(std::move(driven));

    SessionPlayer player(skip, 40 * platform::FrameRate);  // 40 s of play a run
    double firstFrame = -1;
    double firstTitle = -1;
    bool titleDrawn = false;  // the frame about to be presented shows the title
    int runsSeen = 0;
    std::vector<double> play;
    std::vector<double> restarts;
    double peakSampled = 0;
    long explosionFrames = 0;
    // What the frame about to be presented shows, for sorting the late ones.
    enum class Kind { Fade, Explosions, Other };
    Kind kind = Kind::Other;
    long lateFade = 0, lateExplosions = 0, lateOther = 0, fadeFrames = 0;
    const double period = 1000.0 / static_cast<double>(platform::FrameRate);
    clock_type::time_point last{};
    pad.beforeRender = [&](bot::DrivenBackend& d) {
        if (firstTitle < 0) {
            for (const platform::DrawRecord& draw : d.drawsSoFar()) {
                if (draw.kind == platform::DrawKind::Tex && draw.path.rfind("res/back(", 0) == 0)
                    titleDrawn = true;
            }
        }
        const bool exploding = d.watchedThisFrame("res/explosion.png") > 0;
        if (exploding) ++explosionFrames;
        // A backdrop cross-fade: the backdrop shown is not yet the level's.
        const auto* field = player.sight().playfield;
        const bool fading = player.sight().playing && field != nullptr &&
                            field->backgroundIndex() != qm::backdropShown;
        kind = fading ? Kind::Fade : exploding ? Kind::Explosions : Kind::Other;
    };
    window.onPresent = [&] {
        const auto now = clock_type::now();
        const double ms = last == clock_type::time_point{}
                              ? 0.0
                              : std::chrono::duration<double, std::milli>(now - last).count();
        if (firstFrame < 0) {
            firstFrame = sinceLaunch();
            if (scale != 1.0) scaleWindow(window, scale);
        }
        if (firstTitle < 0 && titleDrawn) firstTitle = sinceLaunch();
        if (player.runs > runsSeen) {
            if (runsSeen > 0) restarts.push_back(ms);
            runsSeen = player.runs;
        } else if (player.sight().playing && last != clock_type::time_point{}) {
            play.push_back(ms);
            if (kind == Kind::Fade) ++fadeFrames;
            if (ms > period * 1.2) {  // late by more than a fifth of a period
                if (kind == Kind::Fade)
                    ++lateFade;
                else if (kind == Kind::Explosions)
                    ++lateExplosions;
                else
                    ++lateOther;
            }
        }
        peakSampled = std::max(peakSampled, residentMb());
        last = now;
    };
    bot::GameDriver driver(pad, player);
    const bot::Int frames =
        static_cast<bot::Int>(seconds * static_cast<double>(platform::FrameRate)) +
        (skip ? 0 : 159 * 5 + 60);
    const auto started = clock_type::now();
    const bot::Session result = driver.play(frames, true);
    const double wall = std::chrono::duration<double>(clock_type::now() - started).count();
    const double finalRss = residentMb();
    window.onPresent = nullptr;
    platform::installBackend(std::move(previous));

    const Spread p = spread(play);
    std::printf(
        "%s: %zu frames in %.1f s, %zu runs, %d level changes, %ld frames with explosions\n",
        skip ? "skip" : "session", static_cast<std::size_t>(result.frames), wall,
        result.runs.size(), player.levelChanges, explosionFrames);
    std::printf("  launch to the opening's first frame %.3f s, to the first title frame %.3f s "
                "(to main %.3f s)\n",
                firstFrame, firstTitle, atMain);
    if (p.count > 0) {
        std::printf(
            "  play: %zu frames, %.2f fps; interval ms mean %.2f  p50 %.2f  p99 %.2f  max %.2f\n",
            p.count, 1000.0 / p.mean, p.mean, p.p50, p.p99, p.max);
        std::printf("  late play frames (> %.1f ms): %ld in backdrop fades (of %ld fade frames), "
                    "%ld with explosions, %ld others\n",
                    period * 1.2, lateFade, fadeFrames, lateExplosions, lateOther);
    }
    if (!player.thinking.empty()) {
        const Spread t = spread(player.thinking);
        std::printf("  the bot's own time per play frame, ms: mean %.2f  p99 %.2f  max %.2f\n",
                    t.mean, t.p99, t.max);
    }
    if (!restarts.empty()) {
        std::string list;
        for (double r : restarts)
            list.append(" ").append(std::to_string(static_cast<int>(r + 0.5)));
        std::printf("  restart frames (ms):%s; longest %.1f\n", list.c_str(),
                    *std::max_element(restarts.begin(), restarts.end()));
    }
    std::printf("  resident memory: peak %.1f MB (sampled per frame %.1f MB), at the end %.1f MB\n",
                peakResidentMb(), peakSampled, finalRss);
    return result.faults.empty() ? 0 : 1;
}

// The heaviest play frame: drawn by the game, then replayed with SDL alone.
int worst() {
    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Window);
    platform::SdlBackend& window = *sdl;
    auto driven = std::make_unique<bot::DrivenBackend>(std::move(sdl));
    bot::DrivenBackend& recorder = *driven;
    auto previous = platform::installBackend(std::move(driven));
    setUpMainWindow();
    constexpr int Frames = 300;
    std::vector<double> game;
    std::vector<platform::DrawRecord> draws;
    {
        bench::WorstFrame frame;
        for (int i = 0; i < 20; ++i) {  // the tint settles, the explosions run
            frame.draw();
            platform::_render(0);
        }
        frame.draw();
        draws = recorder.drawsSoFar();
        platform::_render(0);
        for (int i = 0; i < Frames; ++i) {
            const auto t0 = clock_type::now();
            frame.draw();
            platform::_render(0);
            game.push_back(
                std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
        }
    }

    SDL_Renderer* renderer = window.sdlRenderer();
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    std::map<std::string, Picture> pictures;
    for (const platform::DrawRecord& d : draws) {
        if (d.kind != platform::DrawKind::Tex || pictures.count(d.path) != 0) continue;
        const platform::SurfacePtr surface = platform::loadPicture(d.path);
        const bool opaque = bench::isOpaque(surface.get());
        pictures[d.path] = {SDL_CreateTextureFromSurface(renderer, surface.get()), opaque};
    }
    const auto replay = [&] {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect view{0, platform::MenuBar::height(), static_cast<int>(platform::ScreenWidth),
                            static_cast<int>(platform::ScreenHeight)};
        SDL_RenderSetViewport(renderer, &view);
        for (const platform::DrawRecord& d : draws) {
            const Picture* p = d.kind == platform::DrawKind::Tex ? &pictures[d.path] : nullptr;
            bench::replayDraw(renderer, d, p ? p->texture : nullptr, p != nullptr && p->opaque);
        }
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 20; ++i) replay();
    std::vector<double> plain;
    for (int i = 0; i < Frames; ++i) {
        const auto t0 = clock_type::now();
        replay();
        plain.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    }
    for (auto& [path, p] : pictures) SDL_DestroyTexture(p.texture);
    releaseGlobals();
    platform::installBackend(std::move(previous));

    const Spread g = spread(game);
    const Spread r = spread(plain);
    std::printf("worst play frame (%zu draws), ms per frame on the window:\n", draws.size());
    std::printf("  game  mean %.2f  p50 %.2f  p99 %.2f  max %.2f\n", g.mean, g.p50, g.p99, g.max);
    std::printf("  plain mean %.2f  p50 %.2f  p99 %.2f  max %.2f\n", r.mean, r.p50, r.p99, r.max);
    std::printf("  game : plain = %.3f (means), %.3f (medians)\n", g.mean / r.mean, g.p50 / r.p50);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "session")
        return session(argc > 2 ? std::atof(argv[2]) : 180.0, false,
                       argc > 3 ? std::atof(argv[3]) : 1.0);
    if (mode == "skip") return session(argc > 2 ? std::atof(argv[2]) : 5.0, true, 1.0);
    if (mode == "worst") return worst();
    // All three, each in a process of its own.
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    int failed = 0;
    for (const char* part : {"session", "skip", "worst"}) {
        std::string run = self;
        run.append(" ").append(part);
        std::fflush(stdout);
        failed += std::system(run.c_str()) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
