#include "platform/sdl/runMain.h"

#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

namespace qm::platform {

int runMain(const std::function<int()>& body) {
    int result = 1;
    try {
        installBackend(std::make_unique<SdlBackend>(SdlBackend::Mode::Window));
        result = body();
    } catch (const std::exception& e) {
        // GameError and ResourceError both say what failed in their message.
        reportError(e.what());
        result = 1;
    }
    installBackend(nullptr);
    SDL_Quit();
    return result;
}

}  // namespace qm::platform
