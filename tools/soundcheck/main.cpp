// Records the game's sound over the screenshot session (the opening with its
// sword, the title, both menus with the third difficulty revealed, play with
// explosions, and on to the first game over, or to the end of the session
// should the first run clear) through SDL's disk audio driver, then measures
// the recording:
//   qm_soundcheck [recording]    (default: test-artifacts/sound/session.raw)
// Run it from the build folder, where res/ lies. The game runs in its real
// window (SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise) at
// its own pace, as a player's session would, and the disk driver records in
// real time; on a busy machine the frames come late and the session takes
// longer, but the measures count samples, not time. Exits 1 when a sample
// reaches full scale or nothing was recorded.
#include "ShotPlayer.h"

#include "bot/GameDriver.h"
#include "platform/backend.h"
#include "platform/sdl/Limiter.h"
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm;

constexpr int Rate = 44100;

// Plays the session; false when the disk driver was not the one that opened.
bool recordSession() {
    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Window);
    if (sdl->audioDriver() != "disk") {
        std::fprintf(stderr, "SDL's disk audio driver did not open (got \"%s\")\n",
                     sdl->audioDriver().c_str());
        return false;
    }
    auto driven = std::make_unique<bot::DrivenBackend>(std::move(sdl));
    bot::DrivenBackend& pad = *driven;
    platform::installBackend(std::move(driven));
    shots::ShotPlayer player(pad, "", [](const std::string&) {});
    pad.beforeRender = [&](bot::DrivenBackend& d) {
        player.frameDrawn();
        if (player.done() || player.taken().count("13-game-over") != 0) d.closeWindow();
    };
    bot::GameDriver driver(pad, player);
    driver.meddle = [&](Playfield& pf) { player.adjust(pf); };
    const bot::Session session = driver.play(platform::FrameRate * 60 * 10);
    platform::installBackend(nullptr);  // the device closes, the recording is complete
    std::printf("session: %lld frames, %.1f s\n", static_cast<long long>(session.frames),
                session.wallSeconds);
    for (const std::string& moment : shots::ShotPlayer::moments()) {
        if (player.taken().count(moment) == 0) std::printf("not reached: %s\n", moment.c_str());
    }
    return true;
}

std::vector<std::int16_t> readRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const auto bytes = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes / 2));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    return samples;
}

double dbfs(double level) { return 20.0 * std::log10(std::max(level, 1.0) / 32768.0); }

// The loudest 400 ms stretch (stereo frames, both channels) as an RMS level.
double loudestStretch(const std::vector<std::int16_t>& s) {
    const std::size_t window = Rate * 4 / 10 * 2;
    if (s.size() < window) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(s[i]) * s[i];
    double loudest = sum;
    for (std::size_t i = window; i < s.size(); ++i) {
        sum +=
            static_cast<double>(s[i]) * s[i] - static_cast<double>(s[i - window]) * s[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

// Prints the measures; the number of samples at full scale.
long measure(const std::vector<std::int16_t>& s) {
    long fullScale = 0;
    long overCeiling = 0;
    int peak = 0;
    for (std::int16_t v : s) {
        const int level = std::abs(static_cast<int>(v));
        if (level >= 32767) ++fullScale;
        if (level > platform::Limiter::Ceiling) ++overCeiling;
        peak = std::max(peak, level);
    }
    std::printf("recorded: %.1f s (%zu samples, 16-bit stereo at %d Hz)\n",
                static_cast<double>(s.size()) / 2 / Rate, s.size(), Rate);
    std::printf("samples at full scale: %ld\n", fullScale);
    std::printf("samples above the limiter's ceiling (%.1f dBFS): %ld\n",
                dbfs(platform::Limiter::Ceiling), overCeiling);
    std::printf("peak: %.2f dBFS\n", dbfs(peak));
    std::printf("loudest 400 ms: %.2f dBFS RMS\n", dbfs(loudestStretch(s)));
    return fullScale;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "test-artifacts/sound/session.raw";
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::filesystem::remove(path);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!recordSession()) return 1;
    const std::vector<std::int16_t> samples = readRecording(path);
    if (samples.empty()) {
        std::fprintf(stderr, "nothing was recorded in %s\n", path.c_str());
        return 1;
    }
    return measure(samples) == 0 ? 0 : 1;
}
