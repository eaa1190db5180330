// Entry point: the real window, sound and keyboard, then the game until the
// window closes. Failures that escape the game are reported by the platform.
#include "platform/sdl/runMain.h"
#include "shell/GameMain.h"

int main() {
    return qm::platform::runMain([] {
        qm::gameMain();
        return 0;
    });
}
