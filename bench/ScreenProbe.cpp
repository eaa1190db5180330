// The game measured from outside, as a player sees it: a separate X client
// that starts the game, presses keys with XTest and watches the window's
// pixels with XShm (run it under a display, e.g. xvfb-run). It measures and
// asserts nothing:
//
//   qm_probe PROGRAM [PRESSES]
//
// starts PROGRAM (the game), holds Z from the moment its window shows, so
// the opening is skipped at its first frame, and waits for the title (the
// first picture with colour that stays): launch to the window, to its first
// change and to the title, from just before the program was started. Then Return opens the
// cursor-speed menu and Down is pressed PRESSES times (40 by default) at random moments: each time
// from the press to the first change of the menu cursor's next row on screen (polled every 0.2 ms),
// as p50, p90 and the longest. At the end the window is closed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void pause(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// A region of a window read through shared memory.
class Grabber {
public:
    Grabber(Display* dpy, Window win, int x, int y, int w, int h)
        : dpy_(dpy), win_(win), x_(x), y_(y) {
        const int screen = DefaultScreen(dpy);
        image_ = XShmCreateImage(dpy, DefaultVisual(dpy, screen),
                                 static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap, nullptr,
                                 &info_, static_cast<unsigned>(w), static_cast<unsigned>(h));
        info_.shmid =
            shmget(IPC_PRIVATE,
                   static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(h),
                   IPC_CREAT | 0600);
        info_.shmaddr = image_->data = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
        info_.readOnly = False;
        XShmAttach(dpy, &info_);
        XSync(dpy, False);
        shmctl(info_.shmid, IPC_RMID, nullptr);
    }
    ~Grabber() {
        XShmDetach(dpy_, &info_);
        XDestroyImage(image_);
        shmdt(info_.shmaddr);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // The region's pixels now (RGB), or none when the window cannot be read.
    bool grab(std::vector<std::uint32_t>& px) {
        if (!XShmGetImage(dpy_, win_, image_, x_, y_, AllPlanes)) return false;
        px.resize(static_cast<std::size_t>(image_->width) *
                  static_cast<std::size_t>(image_->height));
        for (int j = 0; j < image_->height; ++j) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image_->data + j * image_->bytes_per_line);
            for (int i = 0; i < image_->width; ++i)
                px[static_cast<std::size_t>(j * image_->width + i)] = row[i] & 0xFFFFFF;
        }
        return true;
    }

private:
    Display* dpy_;
    Window win_;
    int x_, y_;
    XShmSegmentInfo info_{};
    XImage* image_ = nullptr;
};

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Window findWindow(Display* dpy, Window under, const char* name) {
    char* title = nullptr;
    if (XFetchName(dpy, under, &title) != 0 && title != nullptr) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        XWindowAttributes a{};
        if (match && XGetWindowAttributes(dpy, under, &a) && a.map_state == IsViewable)
            return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(dpy, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = findWindow(dpy, children[i], name);
    if (children != nullptr) XFree(children);
    return found;
}

// The share of sampled pixels that are not black.
double colourful(const std::vector<std::uint32_t>& px) {
    std::size_t lit = 0, seen = 0;
    for (std::size_t i = 0; i < px.size(); i += 7, ++seen) lit += (px[i] & 0xF0F0F0) != 0 ? 1U : 0U;
    return seen == 0 ? 0.0 : static_cast<double>(lit) / static_cast<double>(seen);
}

void tap(Display* dpy, KeySym sym, bool down) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), down ? True : False, CurrentTime);
    XFlush(dpy);
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

struct Probe {
    Display* dpy;
    Window win = 0;
    int bar = 0;  // the menu bar's height above the game's picture
    Clock::time_point launched;
};

// Press to the first change in the cursor's next row, `presses` times.
std::vector<double> keyToScreen(Probe& p, int presses) {
    std::mt19937 random(std::random_device{}());
    std::vector<double> delays;
    int row = 0;
    for (int i = 0; i < presses; ++i) {
        const int next = (row + 1) % 3;
        Grabber cell(p.dpy, p.win, 150, p.bar + 288 + 64 * next, 80, 64);
        std::vector<std::uint32_t> before, now;
        pause(std::uniform_real_distribution<double>(150, 250)(random));
        cell.grab(before);
        const auto pressed = Clock::now();
        tap(p.dpy, XK_Down, true);
        double seen = -1;
        while (msSince(pressed) < 500) {
            if (cell.grab(now) && now != before) {
                seen = msSince(pressed);
                break;
            }
            pause(0.2);
        }
        tap(p.dpy, XK_Down, false);
        if (seen >= 0) delays.push_back(seen);
        row = next;
    }
    return delays;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qm_probe PROGRAM [PRESSES]\n");
        return 2;
    }
    const int presses = argc > 2 ? std::atoi(argv[2]) : 40;
    Display* dpy = XOpenDisplay(nullptr);
    int ev = 0, er = 0, major = 0, minor = 0;
    if (dpy == nullptr || !XTestQueryExtension(dpy, &ev, &er, &major, &minor) ||
        !XShmQueryExtension(dpy)) {
        std::fprintf(stderr, "qm_probe needs an X display with XTest and XShm\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    Probe p{dpy, 0, 0, Clock::now()};
    p.launched = Clock::now();
    const pid_t game = fork();
    if (game == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    while ((p.win = findWindow(dpy, DefaultRootWindow(dpy), "Quibblemoor")) == 0) {
        if (msSince(p.launched) > 20000) return 1;
        pause(0.5);
    }
    XWindowAttributes a{};
    XGetWindowAttributes(dpy, p.win, &a);
    p.bar = a.height - 960;
    int status = 0;
    {
        // Z is held from the moment the window shows, so the opening is
        // skipped at its first frame; the title is the first picture with
        // colour that stays (the opening's first frame gives way to the
        // black loading screen at once).
        // No window manager gives the window the keyboard: the probe does,
        // and presses Z only once the focus is the window's, or the press
        // would reach the game only when it next looked at the keyboard.
        Window focus = 0;
        for (int revert = 0; focus != p.win && msSince(p.launched) < 20000; pause(0.5)) {
            XSetInputFocus(dpy, p.win, RevertToParent, CurrentTime);
            XSync(dpy, False);
            XGetInputFocus(dpy, &focus, &revert);
        }
        tap(dpy, XK_z, true);
        const double mapped = msSince(p.launched);
        // The middle of the picture: reading the whole window this often
        // would keep the display server from the game's own presents.
        Grabber middle(dpy, p.win, 480, p.bar + 360, 320, 240);
        std::vector<std::uint32_t> px;
        double first = -1, title = -1;
        std::vector<std::uint32_t> blank;
        middle.grab(blank);
        while (msSince(p.launched) < 30000) {
            const bool read = middle.grab(px);
            const double now = msSince(p.launched);
            if (read && first < 0 && px != blank) first = now;
            const bool colour = read && colourful(px) > 0.2;
            if (!colour) title = -1;
            if (colour && title < 0) title = now;
            if (title >= 0 && now - title > 300) break;
            pause(0.5);
        }
        tap(dpy, XK_z, false);
        std::printf("launch to the window %.3f s, to its first change %.3f s, to the title "
                    "(opening skipped at once) %.3f s\n",
                    mapped / 1000, first / 1000, title / 1000);
        std::fflush(stdout);
    }
    if (presses > 0) {
        pause(1000);
        tap(dpy, XK_Return, true);
        pause(50);
        tap(dpy, XK_Return, false);
        pause(1000);
        const std::vector<double> d = keyToScreen(p, presses);
        std::printf("key to screen over %zu presses: p50 %.1f ms  p90 %.1f ms  max %.1f ms\n",
                    d.size(), percentile(d, 0.5), percentile(d, 0.9), percentile(d, 1.0));
    }
    kill(game, SIGTERM);
    waitpid(game, &status, 0);
    XCloseDisplay(dpy);
    return 0;
}
