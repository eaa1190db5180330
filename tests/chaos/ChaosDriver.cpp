// Plays the real game binary on a virtual X display from outside the process,
// as a restless player would: random key presses, holds, chords and bursts,
// the menu bar from the keyboard and the mouse, rebinding keys from the
// Config menu, window resizes, hiding and showing the window, and the focus
// moving to another window and back.
//
// Throughout it checks that the game lives and keeps drawing (once it has drawn
// its first picture, the window's picture changes at least once a second of
// the game's own time, except while a menu of the bar is open, a key to bind is
// awaited or a notice is up, which the driver knows because it started them),
// that no key stays stuck after the focus moved,
// that runs go on through game overs, rankings and restarts, and at the end
// that closing the window ends the game with code 0 and no sanitizer report.
//
// Everything random follows one seed, printed at the start. On a failure the
// seed, the event log, the game's output and the last pictures are kept in a
// folder whose path is printed; `qm_chaos --seed N` plays the same sequence.
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/RandomSource.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---- Settings -------------------------------------------------------------------

struct Options {
    double seconds = 300;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string program;
    std::string out = "chaos-runs";
    // Seconds without a new picture outside the waits. Time the game or the
    // display spent waiting for a processor is the machine's, not the game's,
    // and does not count.
    double stallLimit = 1.0;
    bool keep = false;  // keep the folder (event log, game output) of a passing run too
};

// The virtual X display the game window opens on.
constexpr int ScreenW = 1400;
constexpr int ScreenH = 1100;
// The game's picture, the client area below the menu bar at its natural size.
constexpr int GameW = static_cast<int>(qm::platform::ScreenWidth);
constexpr int GameH = static_cast<int>(qm::platform::ScreenHeight);

// Thrown when a check fails; the run stops and keeps its evidence.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void sleepMs(double ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

// X errors (a window unmapped or gone while read) are expected now and then.
int lastXError = 0;
int onXError(Display*, XErrorEvent* e) {
    lastXError = e->error_code;
    return 0;
}

// ---- Processes -----------------------------------------------------------------

// A child process, started with fork and exec, its output to `log`.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& log, const std::string& dir, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        setpgid(0, 0);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        if (keepFd >= 0 && keepFd != 3) {
            dup2(keepFd, 3);
        }
        for (const std::string& e : env) putenv(strdup(e.c_str()));
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The exit status once the process has ended, or nothing while it runs.
std::optional<int> reap(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// CPU seconds the process has used (user + system).
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(f);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Seconds the process's main thread has spent runnable but waiting for a
// processor (the second field of /proc/<pid>/schedstat), 0 when unknown.
double queuedSeconds(pid_t pid) {
    if (pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double running = 0;
    double waiting = 0;
    if (!(in >> running >> waiting)) return 0;
    return waiting / 1e9;
}

// A line of /proc/<pid>/status in kB ("VmHWM", "VmRSS"), 0 when unknown.
long statusKb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return 0;
}

// ---- Pictures ------------------------------------------------------------------

struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> px;  // 0x00RRGGBB
    double at = 0;                  // seconds into the run
};

void savePicture(const Picture& p, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(p.px.data()), p.w, p.h, 32, p.w * 4, SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) return;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A part of a screen the game draws in one known way (the ranking board's
// header on the title, "NEW RECORD!" while a name is entered).
struct Mark {
    int x = 0;
    int y = 0;
    Picture picture;
    static Mark load(const std::string& path, int x, int y) {
        Mark m;
        m.x = x;
        m.y = y;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw == nullptr) throw std::runtime_error("cannot read " + path);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(raw);
        m.picture.w = s->w;
        m.picture.h = s->h;
        for (int row = 0; row < s->h; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch);
            m.picture.px.insert(m.picture.px.end(), line, line + s->w);
        }
        SDL_FreeSurface(s);
        return m;
    }
    // Mean difference per channel over the mark, the game's picture starting
    // `top` pixels down the window (below the menu bar).
    bool shownIn(const Picture& p, int top) const {
        if (p.w < x + picture.w || p.h < top + y + picture.h) return false;
        long diff = 0;
        long n = 0;
        for (int j = 0; j < picture.h; j += 2) {
            for (int i = 0; i < picture.w; i += 2) {
                const std::uint32_t a = picture.px[static_cast<std::size_t>(j * picture.w + i)];
                const std::uint32_t b = p.px[static_cast<std::size_t>((top + y + j) * p.w + x + i)];
                for (int sh = 0; sh <= 16; sh += 8)
                    diff += std::abs(static_cast<int>((a >> sh) & 0xFF) -
                                     static_cast<int>((b >> sh) & 0xFF));
                n += 3;
            }
        }
        return diff < n * 16;
    }
};

// The game-over screen fills the status panel with red.
bool gameOverShown(const Picture& p, int top) {
    if (p.w < GameW || p.h < top + GameH) return false;
    int red = 0;
    int n = 0;
    for (int y = top + 880; y < top + 940; y += 4) {
        for (int x = 1050; x < 1250; x += 4) {
            const std::uint32_t c = p.px[static_cast<std::size_t>(y * p.w + x)];
            const int r = static_cast<int>(c >> 16 & 0xFF);
            const int g = static_cast<int>(c >> 8 & 0xFF);
            const int b = static_cast<int>(c & 0xFF);
            if (r > 200 && g < 60 && b < 60) ++red;
            ++n;
        }
    }
    return red * 10 > n * 8;
}

// ---- The driver ----------------------------------------------------------------

// The pad buttons the Config menu rebinds, their item's access key and place.
struct Bindable {
    const char* name;
    char item;  // access key in the Config menu
    KeySym standard;
};
constexpr std::array<Bindable, 5> Bindables{{{"A", 'a', XK_z},
                                             {"B", 'b', XK_x},
                                             {"C", 'c', XK_c},
                                             {"Shift", 'h', XK_Shift_L},
                                             {"Enter", 'n', XK_Return}}};
enum { BindA, BindB, BindC, BindShift, BindEnter };

// Keys offered as new bindings now and then, besides the standard ones.
constexpr std::array<KeySym, 12> OtherBindings{XK_q, XK_w, XK_t, XK_u, XK_i, XK_p,
                                               XK_f, XK_g, XK_j, XK_k, XK_l, XK_v};

// Keys that are nothing to the game, pressed as a player's stray fingers would.
constexpr std::array<KeySym, 22> StrayKeys{
    XK_q, XK_w, XK_t, XK_u, XK_i,  XK_p,  XK_f,     XK_g,   XK_j,         XK_k,   XK_l,
    XK_v, XK_m, XK_1, XK_5, XK_F1, XK_F5, XK_space, XK_Tab, XK_BackSpace, XK_F12, XK_Home};

// What the driver waits on: nothing (the picture must keep changing), a menu
// it opened, a key wait or notice it led to, the window it hid, or the game
// loading the title after the opening ("Now loading...", a still picture).
enum class Wait { Nothing, Menu, KeyWait, Notice, Hidden, Loading };

class Chaos {
public:
    Chaos(const Options& o, Display* dpy, pid_t game, pid_t display, const std::string& folder)
        : opt_(o), dpy_(dpy), game_(game), display_(display), folder_(folder), rng_(o.seed) {
        log_.open(folder_ + "/events.log");
        const std::string marks = QM_CHAOS_DIR;
        rankingMark_ = Mark::load(marks + "/ranking-header.png", 640, 8);
        recordMark_ = Mark::load(marks + "/new-record-header.png", 640, 8);
    }

    void run();
    void close();
    std::string summary() const;
    void keepEvidence(const std::string& why);

private:
    // ---- random
    // The game's own generator, so a seed replays alike with any standard library.
    double uniform(double a, double b) {
        constexpr qm::Int steps = 1 << 30;
        return a + (b - a) * static_cast<double>(rng_.uniform(0, steps - 1)) / steps;
    }
    int pick(int n) { return static_cast<int>(rng_.uniform(0, n - 1)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <typename T, std::size_t N>
    T any(const std::array<T, N>& a) {
        return a[static_cast<std::size_t>(pick(static_cast<int>(N)))];
    }

    // ---- log
    void note(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%9.3f ", secondsSince(start_));
        log_ << stamp << what << '\n';
        log_.flush();
    }

    // ---- the window
    Window findGameWindow(double timeout);
    std::vector<Window> otherWindows();
    void focusGame();
    void geometry(int& x, int& y, int& w, int& h);
    std::optional<Picture> grab();

    // ---- input
    KeyCode code(KeySym sym) { return XKeysymToKeycode(dpy_, sym); }
    void down(KeySym sym);
    void up(KeySym sym);
    void tap(KeySym sym, double holdMs);
    void releaseAll();
    void moveTo(int x, int y);
    void click(int x, int y);
    static std::string keyName(KeySym sym) {
        const char* n = XKeysymToString(sym);
        return n != nullptr ? n : "?";
    }

    // ---- watching
    void watch(double ms);
    void look();
    void setWait(Wait w) {
        wait_ = w;
        lastChange_ = Clock::now();
        queuedAtChange_ = queued();
    }
    // Seconds the game and the display have waited for a processor so far.
    double queued() const { return queuedSeconds(game_) + queuedSeconds(display_); }

    // ---- what the player does
    KeySym boundKey(int button) const { return bound_[static_cast<std::size_t>(button)]; }
    KeySym gameKey();
    void actTap();
    void actHold();
    void actChord();
    void actBurst();
    void actStray();
    void actMenuKeys();
    void actMenuMouse();
    void actRebind(int button, KeySym key = 0);
    void actResize();
    void actHide();
    void actFocus();
    void interrupt();
    void menuKey(KeySym sym, bool alt);
    void closeMenu();
    void steadyMenuKeys();
    void chooseConfigItem(int item);
    void awaitBinding(int button, KeySym key = 0);
    int labelX(int menu) const { return menu == 0 ? 29 : 79; }
    int itemY(int item) const { return bar_ + 14 + item * 17; }

    const Options& opt_;
    Display* dpy_;
    pid_t game_;
    pid_t display_;
    std::string folder_;
    qm::platform::RandomSource rng_;
    std::ofstream log_;
    Clock::time_point start_ = Clock::now();

    Window win_ = 0;
    Window own_ = 0;  // the driver's window, which takes the focus away
    int natW_ = 0, natH_ = 0, bar_ = 0;
    std::vector<KeySym> held_;
    std::array<KeySym, 5> bound_{XK_z, XK_x, XK_c, XK_Shift_L, XK_Return};
    // The menu bar as the keys and clicks sent leave it: the open menu (-1
    // none, 0 System, 1 Config), its lit item (-1 none), Alt down alone.
    int open_ = -1;
    int lit_ = -1;
    bool altAlone_ = false;
    bool altDown_ = false;

    Wait wait_ = Wait::Nothing;
    Clock::time_point restoreSize_{};  // when a resized window goes back, if it does
    Clock::time_point lastChange_ = Clock::now();
    double queuedAtChange_ = 0;
    bool drawn_ = false;  // the game has drawn something: its first picture is up
    Clock::time_point lastGrab_{};
    std::uint64_t lastHash_ = 0;
    std::deque<Picture> recent_;

    Mark rankingMark_;
    Mark recordMark_;
    enum class Shown { Other, Ranking, Record, GameOver } screen_ = Shown::Other;

public:
    // Figures for the report.
    long events = 0;
    long pictures = 0;
    long changes = 0;
    long titles = 0, records = 0, gameOvers = 0;
    long menus = 0, rebinds = 0, resizes = 0, hides = 0, focusMoves = 0, bursts = 0;
    double maxGap = 0;
    double maxHiddenCpu = 0;
    double maxKeyWaitCpu = 0;
    double meanCpu = 0;
    long peakRssKb = 0;
};

// ---- window ----

Window Chaos::findGameWindow(double timeout) {
    const Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", False);
    const auto until = Clock::now() + std::chrono::duration<double>(timeout);
    while (Clock::now() < until) {
        if (auto status = reap(game_))
            throw Failure("the game ended at start with code " + std::to_string(*status));
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n) != 0) {
            for (unsigned i = 0; i < n; ++i) {
                Atom type = 0;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                       &format, &count, &after, &data) == Success &&
                    data != nullptr) {
                    const long pid = *reinterpret_cast<long*>(data);
                    XFree(data);
                    XWindowAttributes a;
                    if (pid == game_ && XGetWindowAttributes(dpy_, children[i], &a) != 0 &&
                        a.map_state == IsViewable) {
                        const Window w = children[i];
                        XFree(children);
                        return w;
                    }
                }
            }
            if (children != nullptr) XFree(children);
        }
        sleepMs(50);
    }
    throw Failure("the game's window did not appear");
}

// Mapped top-level windows other than the game's and the driver's: the notice.
std::vector<Window> Chaos::otherWindows() {
    std::vector<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n) == 0) return found;
    for (unsigned i = 0; i < n; ++i) {
        if (children[i] == win_ || children[i] == own_) continue;
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy_, children[i], &a) != 0 && a.map_state == IsViewable &&
            a.c_class == InputOutput)
            found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
}

void Chaos::focusGame() {
    XSetInputFocus(dpy_, win_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
}

void Chaos::geometry(int& x, int& y, int& w, int& h) {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, win_, &a);
    Window child = 0;
    XTranslateCoordinates(dpy_, win_, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
    w = a.width;
    h = a.height;
}

std::optional<Picture> Chaos::grab() {
    int x = 0, y = 0, w = 0, h = 0;
    geometry(x, y, w, h);
    if (w <= 0 || h <= 0) return std::nullopt;
    lastXError = 0;
    XImage* image = XGetImage(dpy_, win_, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    XSync(dpy_, False);
    if (image == nullptr || lastXError != 0) {
        if (image != nullptr) XDestroyImage(image);
        return std::nullopt;
    }
    Picture p;
    p.w = w;
    p.h = h;
    p.at = secondsSince(start_);
    p.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int j = 0; j < h; ++j) {
        if (image->bits_per_pixel == 32) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image->data + j * image->bytes_per_line);
            for (int i = 0; i < w; ++i)
                p.px[static_cast<std::size_t>(j * w + i)] = row[i] & 0xFFFFFF;
        } else {
            for (int i = 0; i < w; ++i)
                p.px[static_cast<std::size_t>(j * w + i)] =
                    static_cast<std::uint32_t>(XGetPixel(image, i, j)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return p;
}

// ---- input ----

void Chaos::down(KeySym sym) {
    XTestFakeKeyEvent(dpy_, code(sym), True, CurrentTime);
    XFlush(dpy_);
    held_.push_back(sym);
    ++events;
    if (sym == XK_Alt_L) {
        altDown_ = true;
        altAlone_ = true;
    } else if (open_ >= 0 || altDown_) {
        menuKey(sym, altDown_);
    } else if (sym == XK_F10) {
        menuKey(sym, false);
    }
    if (sym != XK_Alt_L) altAlone_ = false;
    note("down " + keyName(sym));
}

void Chaos::up(KeySym sym) {
    XTestFakeKeyEvent(dpy_, code(sym), False, CurrentTime);
    XFlush(dpy_);
    held_.erase(std::remove(held_.begin(), held_.end(), sym), held_.end());
    ++events;
    if (sym == XK_Alt_L) {
        if (altAlone_ && open_ >= 0) {
            open_ = -1;
            lit_ = -1;
        }
        altAlone_ = false;
        altDown_ = false;
    }
    note("up " + keyName(sym));
}

void Chaos::tap(KeySym sym, double holdMs) {
    down(sym);
    watch(holdMs);
    up(sym);
}

void Chaos::releaseAll() {
    while (!held_.empty()) up(held_.back());
}

void Chaos::moveTo(int x, int y) {
    int wx = 0, wy = 0, w = 0, h = 0;
    geometry(wx, wy, w, h);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), wx + x, wy + y, CurrentTime);
    XFlush(dpy_);
    ++events;
}

void Chaos::click(int x, int y) {
    moveTo(x, y);
    watch(60);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XFlush(dpy_);
    watch(70);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
    events += 2;
    note("click " + std::to_string(x) + "," + std::to_string(y));
    watch(90);
}

// The menu bar's answer to a key going down, as the game's bar gives it.
void Chaos::menuKey(KeySym sym, bool alt) {
    const int bar = 2;
    const int items = open_ == 0 ? 1 : 5;
    if (sym == XK_F10) {
        if (open_ >= 0) {
            open_ = -1;
            lit_ = -1;
        } else {
            open_ = 0;
            lit_ = 0;
        }
        return;
    }
    if (alt && (sym == XK_y || sym == XK_o)) {
        open_ = sym == XK_y ? 0 : 1;
        lit_ = 0;
        return;
    }
    if (open_ < 0) return;
    switch (sym) {
    case XK_Escape:
        open_ = -1;
        lit_ = -1;
        break;
    case XK_Left:
    case XK_Right:
        open_ = (open_ + (sym == XK_Left ? bar - 1 : 1)) % bar;
        lit_ = 0;
        break;
    case XK_Up:
        lit_ = lit_ <= 0 ? items - 1 : lit_ - 1;
        break;
    case XK_Down:
        lit_ = (lit_ + 1) % items;
        break;
    default:
        break;
    }
}

// ---- watching ----

void Chaos::watch(double ms) {
    const auto until = Clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
    do {
        look();
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(20)));
    } while (Clock::now() < until);
}

// Checks that the game lives and, every tenth of a second, that its picture
// keeps changing; sorts the screens shown.
void Chaos::look() {
    if (auto status = reap(game_)) {
        game_ = -1;
        throw Failure("the game ended by itself with code " + std::to_string(*status));
    }
    if (secondsSince(lastGrab_) < 0.1) return;
    lastGrab_ = Clock::now();
    peakRssKb = std::max(peakRssKb, statusKb(game_, "VmHWM"));
    if (wait_ == Wait::Hidden) return;
    const bool watched = wait_ == Wait::Nothing || wait_ == Wait::Loading;
    if (watched && !otherWindows().empty())
        throw Failure(
            "a notice is up that no key wait led to (the menus are not as the keys left them)");
    auto p = grab();
    if (!p) return;
    ++pictures;
    constexpr std::uint64_t prime = 1099511628211U;
    std::uint64_t hash = 1469598103934665603U;
    hash = (hash ^ static_cast<std::uint64_t>(p->w)) * prime;
    hash = (hash ^ static_cast<std::uint64_t>(p->h)) * prime;
    for (std::uint32_t v : p->px) hash = (hash ^ v) * prime;
    // The start-up (a black window while the opening loads) is no stall: the
    // clock starts at the first picture drawn.
    if (!drawn_) {
        drawn_ = std::any_of(p->px.begin(), p->px.end(), [](std::uint32_t v) { return v != 0; });
        if (!drawn_ && secondsSince(start_) > 60) throw Failure("nothing drawn within 60 s");
        if (drawn_) setWait(wait_);
    }
    const double gap = secondsSince(lastChange_) - (queued() - queuedAtChange_);
    if (hash != lastHash_) {
        lastHash_ = hash;
        if (wait_ == Wait::Nothing && drawn_) maxGap = std::max(maxGap, gap);
        setWait(wait_);
        ++changes;
    } else if (wait_ == Wait::Nothing && drawn_ && gap > opt_.stallLimit) {
        recent_.push_back(std::move(*p));
        throw Failure("no new picture for " + std::to_string(gap) + " s of the game's time (" +
                      std::to_string(secondsSince(lastChange_)) + " s in all)");
    }
    if (watched && p->w == natW_ && p->h == natH_) {
        Shown now = Shown::Other;
        if (rankingMark_.shownIn(*p, bar_))
            now = Shown::Ranking;
        else if (recordMark_.shownIn(*p, bar_))
            now = Shown::Record;
        else if (gameOverShown(*p, bar_))
            now = Shown::GameOver;
        if (now != screen_) {
            if (now == Shown::Ranking) ++titles, note("screen: ranking board (title or menus)");
            if (now == Shown::Record) ++records, note("screen: new record, name entry");
            if (now == Shown::GameOver) ++gameOvers, note("screen: game over");
            screen_ = now;
        }
    }
    recent_.push_back(std::move(*p));
    while (recent_.size() > 6) recent_.pop_front();
}

// ---- actions ----

KeySym Chaos::gameKey() {
    switch (pick(10)) {
    case 0:
        return XK_Left;
    case 1:
        return XK_Right;
    case 2:
        return XK_Up;
    case 3:
        return XK_Down;
    case 4:
    case 5:
        return boundKey(BindA);
    case 6:
        return boundKey(BindB);
    case 7:
        return boundKey(BindEnter);
    case 8:
        return boundKey(BindC);
    default:
        return chance(0.5) ? XK_e : XK_d;  // the name entry's end and erase
    }
}

void Chaos::actTap() { tap(gameKey(), uniform(10, 120)); }

void Chaos::actHold() {
    const KeySym sym = chance(0.6) ? boundKey(BindC) : gameKey();
    down(sym);
    // A count of steps, not a time: the same seed makes the same choices
    // however fast the game answers.
    for (int steps = pick(14) + 2; steps > 0; --steps) {
        if (chance(0.4)) {
            const KeySym other = gameKey();
            if (other != sym) tap(other, uniform(20, 100));
        }
        watch(uniform(50, 300));
    }
    up(sym);
}

void Chaos::actChord() {
    switch (pick(3)) {
    case 0: {  // Shift + Left/Right: rotate a row
        const KeySym shift = boundKey(BindShift);
        down(shift);
        for (int i = pick(4) + 1; i > 0; --i)
            tap(chance(0.5) ? XK_Left : XK_Right, uniform(20, 90));
        watch(uniform(10, 80));
        up(shift);
        break;
    }
    case 1: {  // two game keys at once
        const KeySym a = gameKey();
        const KeySym b = gameKey();
        down(a);
        if (b != a) down(b);
        watch(uniform(20, 400));
        if (b != a) up(b);
        up(a);
        break;
    }
    default: {  // C held with the cursor moving
        down(boundKey(BindC));
        for (int i = pick(6) + 1; i > 0; --i) tap(gameKey(), uniform(20, 80));
        up(boundKey(BindC));
        break;
    }
    }
}

// Several keys inside one frame (a sixtieth of a second).
void Chaos::actBurst() {
    ++bursts;
    std::vector<KeySym> keys;
    for (int i = pick(6) + 3; i > 0; --i) {
        const KeySym k = gameKey();
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    for (KeySym k : keys) down(k);
    if (chance(0.5)) {
        for (KeySym k : keys) up(k);
    } else {
        for (auto k = keys.rbegin(); k != keys.rend(); ++k) up(*k);
    }
    note("burst of " + std::to_string(keys.size()));
}

void Chaos::actStray() {
    if (chance(0.15)) {  // restart, now and then
        tap(chance(0.7) ? XK_Escape : XK_r, uniform(20, 100));
        return;
    }
    if (chance(0.2)) {  // Alt with a letter that opens no menu
        down(XK_Alt_L);
        tap(any(StrayKeys), uniform(20, 80));
        up(XK_Alt_L);
        return;
    }
    tap(any(StrayKeys), uniform(10, 150));
}

// A menu opened from the keyboard, worked a while and closed.
void Chaos::actMenuKeys() {
    ++menus;
    releaseAll();
    switch (pick(4)) {
    case 0:
        tap(XK_F10, uniform(20, 80));
        break;
    case 1:  // Alt released before the letter
        down(XK_Alt_L);
        down(chance(0.5) ? XK_y : XK_o);
        up(XK_Alt_L);
        up(held_.back());
        break;
    default: {
        const KeySym letter = chance(0.5) ? XK_y : XK_o;
        down(XK_Alt_L);
        tap(letter, uniform(20, 100));
        watch(uniform(0, 100));
        up(XK_Alt_L);
        break;
    }
    }
    if (open_ < 0) throw Failure("the driver's menu model lost track");
    setWait(Wait::Menu);
    watch(uniform(50, 400));
    for (int i = pick(8); i > 0; --i) {
        switch (pick(9)) {
        case 0:
            tap(XK_Left, uniform(20, 80));
            break;
        case 1:
            tap(XK_Right, uniform(20, 80));
            break;
        case 2:
            tap(XK_Up, uniform(20, 80));
            break;
        case 3:
            tap(XK_Down, uniform(20, 80));
            break;
        case 4:  // Alt + the other menu's letter
            down(XK_Alt_L);
            tap(open_ == 0 ? XK_o : XK_y, uniform(20, 80));
            up(XK_Alt_L);
            break;
        case 5:
            tap(XK_z, uniform(20, 80));
            break;  // no item's key: the menu keeps it
        case 6: {   // a key held through the menu (none of an item's)
            down(XK_z);
            watch(uniform(50, 300));
            up(XK_z);
            break;
        }
        case 7:
            tap(XK_q, uniform(20, 80));
            break;
        default: {  // a burst of menu keys
            tap(XK_Down, 5);
            tap(XK_Right, 5);
            tap(XK_Down, 5);
            break;
        }
        }
        watch(uniform(30, 300));
        if (chance(0.1)) interrupt();
    }
    if (open_ == 1 && chance(0.3)) {
        // Choose the lit Config item with Return.
        const int item = lit_;
        tap(XK_Return, uniform(20, 80));
        open_ = -1;
        lit_ = -1;
        awaitBinding(item);
        return;
    }
    closeMenu();
}

// The keys that work the menu bar do not repeat on the display: a tap the
// driver meant to be short but let go of late (its own steps slowed by a busy
// machine) would otherwise repeat into a second Right or Down that its model
// of the menus never saw. Game keys still repeat as a player's do.
void Chaos::steadyMenuKeys() {
    std::vector<KeySym> keys{XK_Left,   XK_Right, XK_Up,    XK_Down, XK_Return,
                             XK_Escape, XK_F10,   XK_Alt_L, XK_o,    XK_y};
    for (const Bindable& b : Bindables) keys.push_back(static_cast<KeySym>(b.item));
    for (KeySym sym : keys) {
        XKeyboardControl control{};
        control.key = code(sym);
        control.auto_repeat_mode = AutoRepeatModeOff;
        XChangeKeyboardControl(dpy_, KBKey | KBAutoRepeatMode, &control);
    }
    XSync(dpy_, False);
}

// Closes the open menu from the keyboard in one of the ways a desktop allows.
void Chaos::closeMenu() {
    switch (pick(3)) {
    case 0:
        tap(XK_Escape, uniform(20, 80));
        break;
    case 1:
        tap(XK_F10, uniform(20, 80));
        break;
    default:
        tap(XK_Alt_L, uniform(20, 80));
        break;
    }
    if (open_ >= 0) throw Failure("the driver's menu model lost track");
    setWait(Wait::Nothing);
}

// A menu opened with the mouse: switched, keyed, closed or chosen from.
void Chaos::actMenuMouse() {
    ++menus;
    releaseAll();
    focusGame();
    // Where the pointer rests, clear of the bar and its menus: near the
    // window's far corner, wherever that is after a resize.
    const auto rest = [this](bool x) {
        int wx = 0, wy = 0, w = 0, h = 0;
        geometry(wx, wy, w, h);
        return x ? w - 30 : h - 30;
    };
    // A game key may be held from before and on through the menu: it is not
    // the key to bind should a Config item be chosen.
    if (chance(0.25)) down(XK_z);
    int menu = pick(2);
    click(labelX(menu), bar_ / 2);
    moveTo(rest(true), rest(false));
    open_ = menu;
    lit_ = -1;
    setWait(Wait::Menu);
    watch(uniform(100, 500));
    if (chance(0.3)) {
        // The other menu: with one open, the bar switches on the mouse's
        // passing over a label (a click there would close it again).
        menu = 1 - menu;
        moveTo(labelX(menu), bar_ / 2);
        watch(200);
        moveTo(rest(true), rest(false));
        open_ = menu;
        lit_ = -1;
        note("hover over menu " + std::to_string(menu));
        watch(uniform(100, 400));
    }
    if (chance(0.3)) tap(XK_Down, uniform(20, 80));
    if (chance(0.15)) interrupt();
    watch(uniform(50, 300));
    switch (pick(4)) {
    case 0:  // the label again closes it
        click(labelX(menu), bar_ / 2);
        moveTo(rest(true), rest(false));
        open_ = -1;
        lit_ = -1;
        setWait(Wait::Nothing);
        break;
    case 1:  // a click beside the menu
        click(rest(true), rest(false));
        open_ = -1;
        lit_ = -1;
        setWait(Wait::Nothing);
        break;
    case 2:
        if (menu == 1) {
            const int item = pick(5);
            click(labelX(1) + 10, itemY(item));
            if (!held_.empty()) {
                watch(uniform(50, 300));
                releaseAll();
            }
            moveTo(rest(true), rest(false));
            open_ = -1;
            lit_ = -1;
            awaitBinding(item);
            break;
        }
        [[fallthrough]];
    default:
        closeMenu();
        break;
    }
    releaseAll();
}

// Chooses Config's item from the keyboard (Alt held or let go before the
// item's key), then binds a key.
void Chaos::chooseConfigItem(int item) {
    const KeySym key = static_cast<KeySym>(Bindables[static_cast<std::size_t>(item)].item);
    if (chance(0.5)) {
        // As many players do: Alt held down through Alt+O, then the item's letter.
        down(XK_Alt_L);
        tap(XK_o, uniform(20, 80));
        watch(uniform(20, 150));
        tap(key, uniform(20, 80));
        watch(uniform(0, 60));
        up(XK_Alt_L);
    } else {
        down(XK_Alt_L);
        tap(XK_o, uniform(20, 80));
        up(XK_Alt_L);
        watch(uniform(20, 150));
        tap(key, uniform(20, 80));
    }
    open_ = -1;
    lit_ = -1;
}

// Config > (button, or any) from the keyboard, then the key (`key`, or one
// chosen at random).
void Chaos::actRebind(int button, KeySym key) {
    ++menus;
    releaseAll();
    focusGame();
    const int item = button >= 0 ? button : pick(5);
    chooseConfigItem(item);
    awaitBinding(item, key);
}

// The game waits for the key to bind: nothing is drawn until it comes, and
// then a notice says it is done. The notice is closed with Return.
void Chaos::awaitBinding(int button, KeySym chosen) {
    ++rebinds;
    setWait(Wait::KeyWait);
    note("key wait for " + std::string(Bindables[static_cast<std::size_t>(button)].name));
    const double cpu0 = cpuSeconds(game_);
    const auto waitStart = Clock::now();
    const double waitMs = uniform(300, 2000);
    const bool lookAway = chance(0.2);
    if (chance(0.15)) interrupt();
    while (secondsSince(waitStart) * 1000 < waitMs) {
        watch(50);
        if (!otherWindows().empty())
            throw Failure("a key was bound before any was pressed (a key stuck down?)");
        if (lookAway && secondsSince(waitStart) * 1000 > waitMs / 2) {
            // Keys typed into another window are not the game's: the wait goes on.
            XMapRaised(dpy_, own_);
            XSetInputFocus(dpy_, own_, RevertToParent, CurrentTime);
            XSync(dpy_, False);
            note("focus away in the key wait");
            down(XK_Shift_L);
            tap(any(StrayKeys), uniform(20, 100));
            watch(uniform(50, 300));
            up(XK_Shift_L);
            XUnmapWindow(dpy_, own_);
            focusGame();
            note("focus back");
            watch(300);
            if (!otherWindows().empty()) throw Failure("a key typed into another window was bound");
            break;
        }
    }
    const double waited = secondsSince(waitStart);
    maxKeyWaitCpu = std::max(maxKeyWaitCpu, (cpuSeconds(game_) - cpu0) / waited);
    KeySym key = chosen != 0 ? chosen : Bindables[static_cast<std::size_t>(button)].standard;
    const double roll = uniform(0, 1);
    // Now and then a key a desktop gives a meaning of its own: Alt, F10.
    if (chosen == 0 && roll < 0.2)
        key = any(OtherBindings);
    else if (chosen == 0 && roll < 0.25)
        key = chance(0.5) ? XK_F10 : XK_Alt_L;
    const bool odd = key == XK_F10 || key == XK_Alt_L;
    tap(key, uniform(30, 120));
    if (odd) {
        // The key is the wait's, not the menu bar's.
        open_ = -1;
        lit_ = -1;
    }
    bound_[static_cast<std::size_t>(button)] = key;
    note("bound " + std::string(Bindables[static_cast<std::size_t>(button)].name) + " to " +
         keyName(key));
    setWait(Wait::Notice);
    const auto noticeStart = Clock::now();
    std::vector<Window> notice;
    while ((notice = otherWindows()).empty()) {
        if (secondsSince(noticeStart) > 15)
            throw Failure("no notice after the key to bind was pressed (not taken: stuck down?)");
        watch(50);
    }
    watch(uniform(100, 600));
    XSetInputFocus(dpy_, notice.front(), RevertToParent, CurrentTime);
    XSync(dpy_, False);
    tap(XK_Return, uniform(30, 80));
    const auto closeStart = Clock::now();
    while (!otherWindows().empty()) {
        if (secondsSince(closeStart) > 10) throw Failure("the notice did not close on Return");
        watch(50);
    }
    focusGame();
    // Keys typed at the game while the notice was up are dropped as it closes,
    // and that takes a moment: the player's next key comes at a human pace.
    watch(uniform(250, 600));
    setWait(Wait::Nothing);
    // A button bound to Alt or F10 would open menus in play: bound back at once.
    if (odd) actRebind(button, Bindables[static_cast<std::size_t>(button)].standard);
}

void Chaos::actResize() {
    ++resizes;
    unsigned w = static_cast<unsigned>(natW_);
    unsigned h = static_cast<unsigned>(natH_);
    const int x0 = 60;  // the game's window is kept on the screen, whole
    for (int i = chance(0.2) ? pick(5) + 2 : 1; i > 0; --i) {
        if (chance(0.6)) {
            w = static_cast<unsigned>(uniform(400, ScreenW - x0 - 20));
            h = static_cast<unsigned>(uniform(320, ScreenH - x0 - 20));
        } else {
            w = static_cast<unsigned>(natW_);
            h = static_cast<unsigned>(natH_);
        }
        XResizeWindow(dpy_, win_, w, h);
        XFlush(dpy_);
        ++events;
        note("resize " + std::to_string(w) + "x" + std::to_string(h));
        if (i > 1) watch(uniform(0, 40));
    }
    // A player soon puts the window back to its own size.
    restoreSize_ = w != static_cast<unsigned>(natW_) || h != static_cast<unsigned>(natH_)
                       ? Clock::now() + std::chrono::milliseconds(pick(8000) + 1000)
                       : Clock::time_point{};
    watch(uniform(100, 500));
}

// There is no window manager on the virtual display: hiding is unmapping the
// window, restoring is mapping it again (what a manager does on minimise).
void Chaos::actHide() {
    ++hides;
    if (chance(0.3)) down(gameKey());
    XUnmapWindow(dpy_, win_);
    XFlush(dpy_);
    ++events;
    note("hide");
    setWait(Wait::Hidden);
    if (!held_.empty() && chance(0.5)) releaseAll();
    const double cpu0 = cpuSeconds(game_);
    const auto t0 = Clock::now();
    watch(uniform(500, 3000));
    const double cpu = (cpuSeconds(game_) - cpu0) / secondsSince(t0);
    maxHiddenCpu = std::max(maxHiddenCpu, cpu);
    note("hidden for " + std::to_string(secondsSince(t0)) + " s, CPU " + std::to_string(cpu) +
         " cores");
    releaseAll();
    XMapWindow(dpy_, win_);
    XSync(dpy_, False);
    ++events;
    note("show");
    watch(30);
    focusGame();
    setWait(Wait::Nothing);
    watch(uniform(100, 400));
}

// Something befalls the window while the game waits (a menu open, a key
// awaited): it is resized, hidden and shown again, or the focus goes and
// comes back. No key is held meanwhile.
void Chaos::interrupt() {
    switch (pick(3)) {
    case 0: {
        const auto w = static_cast<unsigned>(uniform(400, ScreenW - 80));
        const auto h = static_cast<unsigned>(uniform(320, ScreenH - 80));
        XResizeWindow(dpy_, win_, w, h);
        XFlush(dpy_);
        ++events;
        ++resizes;
        note("resize " + std::to_string(w) + "x" + std::to_string(h) + " in a wait");
        watch(uniform(100, 400));
        restoreSize_ = Clock::now() + std::chrono::milliseconds(pick(3000));
        break;
    }
    case 1:
        XUnmapWindow(dpy_, win_);
        XFlush(dpy_);
        ++events;
        ++hides;
        note("hide in a wait");
        watch(uniform(300, 1500));
        XMapWindow(dpy_, win_);
        XSync(dpy_, False);
        ++events;
        note("show");
        watch(30);
        focusGame();
        break;
    default:
        XMapRaised(dpy_, own_);
        XSetInputFocus(dpy_, own_, RevertToParent, CurrentTime);
        XSync(dpy_, False);
        ++events;
        ++focusMoves;
        note("focus away in a wait");
        if (chance(0.5)) tap(any(StrayKeys), uniform(20, 100));
        watch(uniform(100, 800));
        XUnmapWindow(dpy_, own_);
        focusGame();
        ++events;
        note("focus back");
        break;
    }
    watch(uniform(50, 200));
}

// The focus goes to a window of the driver's own and comes back; a key held
// as it goes may be let go while it is away.
void Chaos::actFocus() {
    ++focusMoves;
    // The key held as the focus goes: one a key wait can take (no arrow).
    KeySym heldKey = 0;
    if (chance(0.6)) {
        heldKey = chance(0.5) ? boundKey(BindC) : boundKey(BindA);
        down(heldKey);
    }
    if (heldKey != 0 && chance(0.3)) down(XK_Alt_L);
    watch(uniform(20, 200));
    XMapRaised(dpy_, own_);
    XSync(dpy_, False);
    XSetInputFocus(dpy_, own_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
    ++events;
    note("focus away");
    watch(uniform(50, 300));
    releaseAll();
    if (chance(0.4)) tap(any(StrayKeys), uniform(20, 100));
    watch(uniform(100, 1500));
    XUnmapWindow(dpy_, own_);
    focusGame();
    ++events;
    note("focus back");
    watch(uniform(50, 300));
    // Did the key stay down in the game? Its next press would then be no new
    // press, and a key wait would not take it: bound to A, then A back to its own.
    if (heldKey != 0 && heldKey != XK_F10 && heldKey != XK_Alt_L && chance(0.6)) {
        actRebind(BindA, heldKey);
        actRebind(BindA, XK_z);
    }
}

// ---- the run ----

void Chaos::run() {
    win_ = findGameWindow(60);
    int x = 0, y = 0;
    geometry(x, y, natW_, natH_);
    bar_ = natH_ - GameH;
    note("window " + std::to_string(natW_) + "x" + std::to_string(natH_) + " at " +
         std::to_string(x) + "," + std::to_string(y) + ", menu bar " + std::to_string(bar_));
    if (natW_ != GameW || bar_ <= 0 || bar_ > 60)
        throw Failure("the window is not the game's natural size");
    XSetWindowAttributes attrs{};
    attrs.background_pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
    attrs.event_mask = KeyPressMask | KeyReleaseMask;
    own_ = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 40, 40, 0, CopyFromParent,
                         InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attrs);
    focusGame();
    steadyMenuKeys();
    setWait(Wait::Nothing);
    // The opening plays a while and A skips it. The title's loading follows
    // ("Now loading..." stands still for as long as it takes); the game
    // reads no input meanwhile, so play starts once the title shows.
    watch(uniform(1000, 4000));
    tap(boundKey(BindA), uniform(30, 100));
    setWait(Wait::Loading);
    const auto skipped = Clock::now();
    while (screen_ != Shown::Ranking) {
        if (secondsSince(skipped) > 120)
            throw Failure("no title within 120 s of skipping the opening");
        watch(100);
    }
    note("title after " + std::to_string(secondsSince(skipped)) + " s of loading");
    setWait(Wait::Nothing);

    const auto end = start_ + std::chrono::duration<double>(opt_.seconds);
    while (Clock::now() < end) {
        if (restoreSize_ != Clock::time_point{} && Clock::now() > restoreSize_) {
            XResizeWindow(dpy_, win_, static_cast<unsigned>(natW_), static_cast<unsigned>(natH_));
            XFlush(dpy_);
            ++events;
            note("resize back to " + std::to_string(natW_) + "x" + std::to_string(natH_));
            restoreSize_ = {};
        }
        const int roll = pick(100);
        if (roll < 34)
            actTap();
        else if (roll < 44)
            actHold();
        else if (roll < 52)
            actChord();
        else if (roll < 57)
            actBurst();
        else if (roll < 64)
            actStray();
        else if (roll < 69)
            actMenuKeys();
        else if (roll < 73)
            actMenuMouse();
        else if (roll < 75)
            actRebind(-1);
        else if (roll < 79)
            actResize();
        else if (roll < 81)
            actHide();
        else if (roll < 85)
            actFocus();
        else
            watch(uniform(100, 1200));
        watch(uniform(20, 250));
    }
}

// Closes the window as the close box does (no menu is open and no key awaited
// between actions) and waits for the game to end.
void Chaos::close() {
    releaseAll();
    int x = 0, y = 0, w = 0, h = 0;
    geometry(x, y, w, h);
    if (w != natW_ || h != natH_) {
        XResizeWindow(dpy_, win_, static_cast<unsigned>(natW_), static_cast<unsigned>(natH_));
        XFlush(dpy_);
    }
    watch(500);
    peakRssKb = std::max(peakRssKb, statusKb(game_, "VmHWM"));
    meanCpu = cpuSeconds(game_) / secondsSince(start_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = win_;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, win_, False, NoEventMask, &e);
    XFlush(dpy_);
    note("close the window");
}

std::string Chaos::summary() const {
    std::ostringstream s;
    s << "events sent " << events << ", pictures read " << pictures << " (" << changes
      << " changed), longest wait for a new picture " << maxGap << " s\n"
      << "title screens " << titles << ", game overs " << gameOvers << ", new records " << records
      << "\n"
      << "menus " << menus << ", key bindings " << rebinds << ", resizes " << resizes << ", hides "
      << hides << ", focus moves " << focusMoves << ", bursts " << bursts << "\n"
      << "CPU on average " << meanCpu << " cores, while hidden at most " << maxHiddenCpu
      << " cores, while awaiting a key " << maxKeyWaitCpu << " cores; peak resident memory "
      << peakRssKb / 1024 << " MB\n";
    return s.str();
}

void Chaos::keepEvidence(const std::string& why) {
    note("FAILED: " + why);
    int i = 0;
    for (const Picture& p : recent_) {
        char name[64];
        std::snprintf(name, sizeof name, "/picture-%d-at-%.1fs.png", i++, p.at);
        savePicture(p, folder_ + name);
    }
    std::ofstream(folder_ + "/seed") << opt_.seed << '\n';
}

// ---- main ----

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--seconds")
            o.seconds = std::stod(value());
        else if (a == "--seed")
            o.seed = std::stoull(value()), o.seedGiven = true;
        else if (a == "--program")
            o.program = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--stall-limit")
            o.stallLimit = std::stod(value());
        else
            throw std::runtime_error("unknown option " + a);
    }
    if (o.program.empty()) throw std::runtime_error("--program names the game to play");
    if (!o.seedGiven)
        o.seed = std::random_device{}() | static_cast<std::uint64_t>(time(nullptr)) << 32U;
    return o;
}

// Starts Xvfb on a free display; its number is written to `display`.
pid_t startDisplay(const std::string& log, std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0",
                             std::to_string(ScreenW) + "x" + std::to_string(ScreenH) + "x24",
                             "-nolisten", "tcp", "-noreset"},
                            {}, log, "", fds[1]);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start (is it installed?)");
    display = ":" + number;
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (reap(pid)) return;
        sleepMs(100);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    try {
        opt = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "qm_chaos: %s\nusage: qm_chaos --program PATH [--seconds S] "
                     "[--seed N] [--out FOLDER] [--stall-limit S] [--keep]\n",
                     e.what());
        return 2;
    }
    const std::string folder =
        fs::absolute(opt.out + "/seed-" + std::to_string(opt.seed)).lexically_normal().string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::printf("chaos seed %llu, %.0f seconds; replay: qm_chaos --program %s --seed %llu "
                "--seconds %.0f\n",
                static_cast<unsigned long long>(opt.seed), opt.seconds, opt.program.c_str(),
                static_cast<unsigned long long>(opt.seed), opt.seconds);
    std::fflush(stdout);

    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
    int result = 1;
    std::string why;
    IMG_Init(IMG_INIT_PNG);
    try {
        xvfb = startDisplay(folder + "/xvfb.log", display);
        XSetErrorHandler(onXError);
        Display* dpy = XOpenDisplay(display.c_str());
        if (dpy == nullptr) throw std::runtime_error("cannot open display " + display);
        int ev = 0, er = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(dpy, &ev, &er, &major, &minor))
            throw std::runtime_error("the display has no XTEST");

        std::vector<std::string> env{"DISPLAY=" + display};
        if (getenv("SDL_AUDIODRIVER") == nullptr) env.emplace_back("SDL_AUDIODRIVER=dummy");
        if (getenv("ASAN_OPTIONS") == nullptr) env.emplace_back("ASAN_OPTIONS=detect_leaks=1");
        if (getenv("LSAN_OPTIONS") == nullptr)
            env.emplace_back(std::string("LSAN_OPTIONS=suppressions=") + QM_LSAN_SUPP +
                             ":print_suppressions=0");
        const fs::path program = fs::absolute(opt.program);
        game = spawn({program.string()}, env, folder + "/game.log", program.parent_path().string());

        Chaos chaos(opt, dpy, game, xvfb, folder);
        try {
            chaos.run();
            chaos.close();
            int status = -1;
            const auto t0 = Clock::now();
            while (true) {
                if (auto s = reap(game)) {
                    status = *s;
                    break;
                }
                if (secondsSince(t0) > 120) {
                    kill(game, SIGKILL);
                    waitpid(game, nullptr, 0);
                    throw Failure("the game did not end within 120 s of the window closing");
                }
                sleepMs(50);
            }
            game = -1;
            std::ifstream in(folder + "/game.log");
            const std::string output((std::istreambuf_iterator<char>(in)), {});
            for (const char* report : {"LeakSanitizer", "AddressSanitizer", "runtime error:"}) {
                if (output.find(report) != std::string::npos)
                    throw Failure(std::string("the game's output holds a report: ") + report);
            }
            if (status != 0)
                throw Failure("the game ended with code " + std::to_string(status) +
                              " after the window closed");
            // Play goes on: runs restart within minutes, and an hour sees
            // game overs and new records too.
            if (opt.seconds >= 240 && chaos.titles < 2)
                throw Failure("no run was restarted: the title showed " +
                              std::to_string(chaos.titles) + " time(s)");
            if (opt.seconds >= 1800 && (chaos.gameOvers == 0 || chaos.records == 0))
                throw Failure("an hour without a game over or a new record");
            std::printf("%sexit code 0, no sanitizer report\n", chaos.summary().c_str());
            result = 0;
        } catch (const Failure& f) {
            why = f.what();
            chaos.keepEvidence(why);
            std::printf("%s", chaos.summary().c_str());
        }
        XCloseDisplay(dpy);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (game > 0) {
        kill(-game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    stop(xvfb);
    IMG_Quit();
    if (result == 0) {
        if (!opt.keep) fs::remove_all(folder);
        std::printf("chaos: passed\n");
    } else {
        std::printf("chaos FAILED: %s\nseed %llu; the event log, the game's output and the "
                    "last pictures are in %s\n",
                    why.c_str(), static_cast<unsigned long long>(opt.seed), folder.c_str());
    }
    return result;
}
