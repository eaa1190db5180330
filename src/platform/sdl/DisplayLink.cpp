#include "platform/sdl/DisplayLink.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace qm::platform {

namespace {

bool unseen(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Why SDL found no display: what the environment points it at.
std::string whyNoDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x != nullptr && *x != '\0') return "the display \"" + std::string(x) + "\" does not answer";
    if (wayland != nullptr && *wayland != '\0')
        return "the Wayland display \"" + std::string(wayland) + "\" does not answer";
    return "DISPLAY is not set";
}

void say(std::string_view text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Called by Xlib on the thread whose request found the connection broken.
// Only the system is called from here: the exit skips the static backend's
// destructor (which would close the window through the dead connection), the
// audio thread and every other clean-up, none of which the ended process needs.
int displayLost(Display* display) {
    const char* name = display != nullptr ? XDisplayString(display) : nullptr;
    say("quibblemoor: the display \"");
    say(name != nullptr ? name : "");
    say("\" went away; the game ends\n");
    ::_exit(1);
}

}  // namespace

bool unseenDriverUnasked(const char* driver, const char* requested) {
    if (driver == nullptr || !unseen(driver)) return false;
    std::string_view list = requested != nullptr ? requested : "";
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (sameName(list.substr(0, comma), driver)) return false;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

void requireDisplay() {
    if (unseenDriverUnasked(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        throw std::runtime_error("no display was found to open the window on: " + whyNoDisplay());
}

void endWhenDisplayLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(displayLost);
}

}  // namespace qm::platform
