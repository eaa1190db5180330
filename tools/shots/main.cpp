// Saves a picture of each named moment of a scripted session, drawn by the real
// backend offscreen (no display, no sound card needed):
//   qm_shots [folder]      (default: test-artifacts/shots)
// Run it from the build folder, where res/ lies. Exits 1 when a moment was missed.
#include "ShotPlayer.h"

#include "bot/GameDriver.h"
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace qm;
    const std::string folder = argc > 1 ? argv[1] : "test-artifacts/shots";
    std::filesystem::create_directories(folder);

    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Offscreen);
    sdl->random().seed(0x5eed);  // the same session, so the same pictures, every run
    platform::SdlBackend& picture = *sdl;
    auto driven = std::make_unique<bot::DrivenBackend>(std::move(sdl));
    bot::DrivenBackend& pad = *driven;
    pad.useFrameClock(true);
    platform::installBackend(std::move(driven));

    shots::ShotPlayer player(pad, folder, [&](const std::string& path) { picture.savePng(path); });
    pad.beforeRender = [&](bot::DrivenBackend& d) {
        player.frameDrawn();
        if (player.done()) d.closeWindow();
    };
    bot::GameDriver driver(pad, player);
    driver.meddle = [&](Playfield& pf) { player.adjust(pf); };
    const bot::Session session = driver.play(platform::FrameRate * 60 * 30);
    platform::installBackend(nullptr);

    int missed = 0;
    for (const std::string& moment : shots::ShotPlayer::moments()) {
        if (player.taken().count(moment) == 0) {
            std::fprintf(stderr, "missed: %s\n", moment.c_str());
            ++missed;
        }
    }
    std::printf("%zu pictures in %s after %lld frames\n", player.taken().size(), folder.c_str(),
                static_cast<long long>(session.frames));
    return missed == 0 ? 0 : 1;
}
