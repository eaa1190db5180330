#include "platform/sdl/RendererChoice.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qm::platform {

namespace {

// Whether OpenGL here can only be a software one: no graphics device to
// render on, or software asked for. Mesa's software GL then keeps a compiler
// and a pool of rasterising threads in memory (over 100 MB before the game
// loads a picture) and draws the game's frames no sooner than SDL's own
// software renderer.
bool softwareGlOnly() {
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced != nullptr && *forced != '\0' && std::string(forced) != "0") {
        return true;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return !std::filesystem::exists("/dev/nvidia0", error);
}

// Whether the user named SDL's software renderer through SDL_RENDER_DRIVER.
bool softwareAsked(const char* driver) {
    return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

}  // namespace

// The software renderer draws into the window's pixels, not through a GL
// texture, which would load the software GL all the same; and it batches its
// draws, which SDL stops doing whenever a driver is named. Chosen by the user
// or picked here, it is the same renderer: settings the user made stand.
SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = nullptr;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty setting names no driver, to SDL as here.
    const bool named = driver != nullptr && *driver != '\0';
    if ((!named && softwareGlOnly()) || softwareAsked(driver)) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace qm::platform
