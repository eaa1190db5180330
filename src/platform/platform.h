// The game's one door to the outside world: window, drawing, input, sound,
// files, time, random numbers and text. Everything the game does outside its
// own memory goes through these operations; the ones that touch the world
// forward to the installed Backend (backend.h), the pure ones are here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// The game's one integer type; every integer of the rules is one of these.
using Int = std::int64_t;

// The game's one failure type: a numeric code (1 or 2748) and a message. Only
// main catches it, to report it through the platform. The abstract-class codes
// 4081 and 4082 never arise: the abstract bases are abstract in C++.
class GameError : public std::runtime_error {
public:
    GameError(std::int64_t code, const std::string& message);
    std::int64_t code() const { return code_; }

private:
    std::int64_t code_;
};

}  // namespace qm

namespace qm::platform {

using qm::Int;
using Colour = std::uint32_t;  // ARGB

// The game's picture in window pixels: the window's client area and the size
// of every full-screen draw.
constexpr Int ScreenWidth = 1280;
constexpr Int ScreenHeight = 960;
// Frames a second: every frame loop presents at this rate, and the rules that
// count frames count them at it.
constexpr Int FrameRate = 60;
// The colour that draws a picture unchanged.
constexpr Colour OpaqueWhite = 0xFFFFFFFF;

// A resource under res/ that cannot be found or decoded. The message names
// the file; main reports it and exits non-zero.
class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& path, const std::string& why);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Handles. Backends derive from these; the game only holds them.
struct Texture {
    virtual ~Texture() = default;
    std::string path;  // as the game named it ("res/sprites.png")
    Int width = 0;     // picture pixels
    Int height = 0;
};

struct Sound {
    virtual ~Sound() = default;
    std::string path;
    bool streamed = false;
    double lengthSeconds = 0.0;
};

struct Font {
    virtual ~Font() = default;
    std::u16string face;
    Int size = 0;
};

struct Menu {
    struct Item {
        Int id = 0;                   // 0 for a submenu entry
        std::u16string label;         // "&" marks the access key
        std::shared_ptr<Menu> popup;  // set for a submenu entry
    };
    bool isBar = false;
    std::vector<Item> items;
};

struct Window;
using MenuHandler = std::function<void(Window& sender, Int id)>;

struct Window {
    virtual ~Window() = default;
    std::u16string caption;
    Int width = 0;  // client area the game draws into
    Int height = 0;
    MenuHandler menuHandler;
    std::shared_ptr<Menu> menu;
    bool closed = false;
};

struct Surface {
    virtual ~Surface() = default;
    std::shared_ptr<Window> window;
    Int width = 0;
    Int height = 0;
};

// A text file read as entries split at a set of delimiter characters.
struct Reader;

using TexRef = std::shared_ptr<Texture>;
using SndRef = std::shared_ptr<Sound>;
using FontRef = std::shared_ptr<Font>;
using MenuRef = std::shared_ptr<Menu>;
using WindowRef = std::shared_ptr<Window>;
using SurfaceRef = std::shared_ptr<Surface>;
using ReaderRef = std::shared_ptr<Reader>;

// ---- Window, frame loop, menus --------------------------------------------

// Dispatches window messages (menu handlers run inside it, outside any GUI
// frame) and advances the pad's held counts. False once the window is gone.
bool _act();
// Presents the frame and paces the caller to `fps` frames a second.
void _render(Int fps);

WindowRef _makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                   const std::u16string& caption);
// `stretchX` and `stretchY` say how the surface follows the window's size on
// each axis and `vsync` whether presenting waits for the display; what the
// values mean is the backend's.
SurfaceRef _makeDraw(const WindowRef& window, Int x, Int y, Int width, Int height, Int stretchX,
                     Int stretchY, bool vsync);
MenuRef _makeMenu();
MenuRef _makePopup();
void _menuAddPopup(const MenuRef& bar, const MenuRef& popup, const std::u16string& label);
void _menuAdd(const MenuRef& popup, Int id, const std::u16string& label);
void _wndSetMenu(const WindowRef& window, const MenuRef& bar);
void _wndClose(const WindowRef& window);
// A modal notice; never blocks in offscreen or headless mode.
Int _msgBox(const WindowRef& window, const std::u16string& text, const std::u16string& caption,
            Int kind, Int flags);

// ---- Drawing (window pixels of the ScreenWidth x ScreenHeight surface) -------

void _rect(double x, double y, double w, double h, Colour colour);
TexRef _makeTex(const std::string& path);
void _texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                   double srcX, double srcY, double srcW, double srcH, Colour colour);
// 0: nearest-neighbour sampling (crisp pixel art at 2x); 1: linear.
void _sampler(Int mode);
FontRef _makeFont(const std::u16string& face, Int size, bool bold, bool italic, bool antialias,
                  double spacing);
void _fontDraw(const FontRef& font, double x, double y, const std::u16string& text, Colour colour);

// ---- Input ------------------------------------------------------------------

// Frames `button` of pad `pad` has been held: 0 up, 1 on the first frame.
Int _pad(Int pad, Int button);
// The key with this PC set-1 scan code is down (arrows use the extended codes 200/203/205/208).
bool _inputKey(Int code);
void _setCfgKey(Int pad, Int button, const std::vector<Int>& codes);
void _setCfg(Int pad, Int button, Int value);

// ---- Sound --------------------------------------------------------------------

SndRef _makeSnd(const std::string& path, bool streamed);
void _sndPlay(const SndRef& sound);
void _sndPlayLoop(const SndRef& sound, double loopStartSeconds);
void _sndStop(const SndRef& sound);
bool _sndPlaying(const SndRef& sound);
void _sndVolume(const SndRef& sound, double volume);
double _sndGetPos(const SndRef& sound);
void _setMainVolume(double volume);
// Prepares the Ogg Vorbis decoder; called once by main. Returns true when ready.
bool _oggInit();

// ---- Time, random numbers, maths ---------------------------------------------

Int _sysTime();
// Both draw from the installed backend's generator (backend.h).
Int _rnd(Int min, Int max);
// Reseeds the installed backend's generator, the one behind _rnd and _shuffle.
void _seedRandom(std::uint64_t seed);

template <class T>
void _shuffle(std::vector<T>& items) {
    // Fisher-Yates through _rnd, so a fixed seed fixes the order.
    for (Int i = static_cast<Int>(items.size()) - 1; i > 0; --i) {
        const Int j = _rnd(0, i);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

Int _clampInt(Int v, Int min, Int max);
double _clampFloat(double v, double min, double max);
double _sin(double radians);
double _mod(double a, double b);

// ---- Text ------------------------------------------------------------------------

std::u16string _toStr(Int value);
// Positional form, always with a point, never an exponent: the shortest text
// that reads back as the value, cut (not rounded) after the fourth decimal, so
// a small figure such as the play screen's lag stays a few characters wide.
// A value with at most four decimals (any time of the millisecond clock) still
// reads back exactly.
std::u16string _toStr(double value);
inline std::u16string _toStr(int value) { return _toStr(static_cast<Int>(value)); }
std::u16string _sub(const std::u16string& text, Int start, Int length);
Int _findStr(const std::u16string& text, const std::u16string& pattern, Int start = -1);
std::u16string _replace(const std::u16string& text, const std::u16string& from,
                        const std::u16string& to);
std::vector<std::u16string> _split(const std::u16string& text, const std::u16string& separator);
Int _cmpStr(const std::u16string& a, const std::u16string& b);

// UTF-8 <-> UTF-16 (invalid UTF-8 becomes U+FFFD).
std::u16string fromUtf8(const std::string& text);
std::string toUtf8(const std::u16string& text);

// ---- Queues ----------------------------------------------------------------------

template <class T>
using Queue = std::deque<T>;

template <class T>
void _addQueue(Queue<T>& queue, T item) {
    queue.push_back(std::move(item));
}

// The oldest item, removed; a default value when the queue is empty.
template <class T>
T _getQueue(Queue<T>& queue) {
    if (queue.empty()) return T{};
    T item = std::move(queue.front());
    queue.pop_front();
    return item;
}

// ---- Text files ------------------------------------------------------------------

ReaderRef _makeReader(const std::string& path);
void _readerDelimiter(const ReaderRef& reader, const std::u16string& characters);
std::u16string _readerReadStr(const ReaderRef& reader);
bool _readerTerm(const ReaderRef& reader);

// ---- Resources and errors --------------------------------------------------------

// "res/x.png" resolved against the executable's folder, then the working folder.
// Throws ResourceError naming the file when it exists in neither.
std::string resolveResource(const std::string& path);
// The largest file the game reads: its largest, a tune, is about 2 MB.
constexpr Int MaxResourceBytes = Int{32} << 20;
// Reads a whole resource file; ResourceError when missing, unreadable, no
// regular file (a folder, a pipe, a device) or larger than MaxResourceBytes.
std::vector<unsigned char> readResource(const std::string& path);

// One clear line on stderr, and a modal box when a window exists.
void reportError(const std::string& message);

}  // namespace qm::platform
