#include "platform/PadState.h"
#include "platform/backend.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/GameConstants.h"
#include "support/LeakCheck.h"
#include "support/ScopedBackend.h"
#include "support/TempPath.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace qm::platform;
namespace MenuCommand = qm::MenuCommand;

namespace {

void key(SDL_Scancode code, SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE,
         bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Presses and releases the keys named in `keys`, as "alt+o down return": each
// word a key, "alt+" holding Alt down around it, "alt" alone a tap of Alt.
void type(const std::string& keys) {
    static const std::map<std::string, std::pair<SDL_Scancode, SDL_Keycode>> named{
        {"o", {SDL_SCANCODE_O, SDLK_o}},
        {"y", {SDL_SCANCODE_Y, SDLK_y}},
        {"b", {SDL_SCANCODE_B, SDLK_b}},
        {"h", {SDL_SCANCODE_H, SDLK_h}},
        {"up", {SDL_SCANCODE_UP, SDLK_UP}},
        {"down", {SDL_SCANCODE_DOWN, SDLK_DOWN}},
        {"left", {SDL_SCANCODE_LEFT, SDLK_LEFT}},
        {"right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT}},
        {"return", {SDL_SCANCODE_RETURN, SDLK_RETURN}},
        {"esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}},
        {"f10", {SDL_SCANCODE_F10, SDLK_F10}},
        {"alt", {SDL_SCANCODE_LALT, SDLK_LALT}},
    };
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const bool withAlt = word.rfind("alt+", 0) == 0;
        const auto [code, sym] = named.at(withAlt ? word.substr(4) : word);
        const Uint16 mod = withAlt || code == SDL_SCANCODE_LALT ? KMOD_LALT : KMOD_NONE;
        if (withAlt) key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
        key(code, sym, true, mod);
        key(code, sym, false, withAlt ? KMOD_LALT : KMOD_NONE);
        if (withAlt) key(SDL_SCANCODE_LALT, SDLK_LALT, false);
    }
}

// A picture large enough to be decoded only when drawn; `damaged` spoils its
// compressed pixels but keeps its header and end, so only decoding finds out.
std::string writeLargePicture(const std::string& name, bool damaged) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2000, 1000, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF2040C0);
    const std::string path = tempPath(name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (damaged) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::size_t i = 60; i < bytes.size() - 40; i += 7) bytes[i] = '\x5A';
        // Whole chunks with checksums that hold: the damage shows only when decoded.
        const auto at = [&bytes](std::size_t i) {
            return std::size_t{static_cast<unsigned char>(bytes[i])};
        };
        for (std::size_t c = 8; c + 12 <= bytes.size();) {
            const std::size_t length = at(c) << 24 | at(c + 1) << 16 | at(c + 2) << 8 | at(c + 3);
            if (c + 12 + length > bytes.size()) break;
            const auto sum = ::crc32(0, reinterpret_cast<const Bytef*>(&bytes[c + 4]),
                                     static_cast<uInt>(length + 4));
            for (int k = 0; k < 4; ++k)
                bytes[c + 8 + length + static_cast<std::size_t>(k)] =
                    static_cast<char>(sum >> (24 - 8 * k));
            c += 12 + length;
        }
        file.seekp(0);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// The real window and menu bar on SDL's dummy video driver (no display).
class SdlWindow : public ::testing::Test {
protected:
    // SDL's dummy video driver is chosen before any fixture's backend starts SDL.
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        wnd = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
        MenuRef bar = _makeMenu();
        MenuRef system = _makePopup();
        _menuAddPopup(bar, system, u"S&ystem");
        _menuAdd(system, MenuCommand::Exit, u"E&xit");
        MenuRef config = _makePopup();
        _menuAddPopup(bar, config, u"C&onfig");
        _menuAdd(config, MenuCommand::BindA, u"A&");
        _menuAdd(config, MenuCommand::BindB, u"B&");
        _menuAdd(config, MenuCommand::BindShift, u"S&hift");
        _wndSetMenu(wnd, bar);
        wnd->menuHandler = [this](Window&, Int id) { chosen.push_back(id); };
    }

    void frame() {
        _act();
        _render(1000);
    }

    // _act; should a menu still hold it after two seconds, Esc is sent to let
    // it go. True when it returned on its own.
    static bool actUnaided() {
        std::mutex mutex;
        std::condition_variable returned;
        bool done = false;
        bool rescued = false;
        std::thread rescuer([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (returned.wait_for(lock, std::chrono::seconds(2), [&] { return done; })) return;
            rescued = true;
            key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
            key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
        });
        _act();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        returned.notify_one();
        rescuer.join();
        return !rescued;
    }

    ScopedBackend backend{SdlBackend::Mode::Window};
    WindowRef wnd;
    std::vector<Int> chosen;
};

// Four colours, one to each pixel of every 2x2 square: detail a blur cannot hide.
constexpr Uint32 Palette[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

std::string writeFinePicture() {
    const auto path = tempPath("fine.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(ScreenWidth),
                                                    static_cast<int>(ScreenHeight), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = Palette[x % 2 + 2 * (y % 2)];
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path.string();
}

// What the window shows of the game's frame, read back after it was presented.
struct Shown {
    std::set<Uint32> colours;  // in the middle of the picture
    double paletteShare = 0;   // of those pixels, the part in one of the four colours
    Uint32 top = 0;            // just below the menu bar, in the middle
};

Shown presentAt(ScopedBackend& backend, const TexRef& picture, int width, int height) {
    SDL_Renderer* renderer = backend.sdl().sdlRenderer();
    SDL_SetWindowSize(SDL_RenderGetWindow(renderer), width, height + MenuBar::height());
    _act();
    _texDrawScale(picture, 0, 0, ScreenWidth, ScreenHeight, 0, 0, ScreenWidth, ScreenHeight,
                  0xFFFFFFFF);
    _render(1000);
    const SDL_Rect middle{width / 4, MenuBar::height() + height / 4, width / 2, height / 2};
    std::vector<Uint32> pixels(static_cast<std::size_t>(middle.w * middle.h));
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, pixels.data(), middle.w * 4);
    Shown shown;
    std::size_t inPalette = 0;
    for (Uint32 p : pixels) {
        shown.colours.insert(p | 0xFF000000);
        if (std::find(std::begin(Palette), std::end(Palette), p | 0xFF000000) != std::end(Palette))
            ++inPalette;
    }
    shown.paletteShare = static_cast<double>(inPalette) / static_cast<double>(pixels.size());
    const SDL_Rect top{width / 2, MenuBar::height(), 1, 1};
    SDL_RenderReadPixels(renderer, &top, SDL_PIXELFORMAT_ARGB8888, &shown.top, 4);
    return shown;
}

}  // namespace

TEST(MenuBarLabel, AmpersandMarksTheAccessKeyElseTheFirstLetterServes) {
    const struct {
        const char16_t* label;
        const char* text;
        char key;
        std::size_t keyAt;
    } cases[] = {
        {u"S&ystem", "System", 'y', 1}, {u"E&xit", "Exit", 'x', 1},
        {u"A&", "A", 'a', 0},  // a trailing "&" marks nothing
        {u"&&Go", "&Go", 'g', 1},       {u"", "", 0, 0},
    };
    for (const auto& c : cases) {
        const MenuBar::Label label = MenuBar::parse(c.label);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.key, c.key) << c.text;
        EXPECT_EQ(label.keyAt, c.keyAt) << c.text;
    }
}

TEST_F(SdlWindow, KeysWorkTheMenuBarAsOnADesktop) {
    const struct {
        const char* keys;
        Int chosen;  // 0: none, the menu closed
    } cases[] = {
        {"alt+o return", MenuCommand::BindA},  // opened from the keyboard, the first item is lit
        {"alt+o down return", MenuCommand::BindB},
        {"alt+o down down down return", MenuCommand::BindA},
        {"alt+o up return", MenuCommand::BindShift},
        {"alt+o right return", MenuCommand::Exit},
        {"alt+o left return", MenuCommand::Exit},
        {"alt+y right down return", MenuCommand::BindB},
        {"alt+o alt+y return", MenuCommand::Exit},
        {"f10 return", MenuCommand::Exit},
        {"f10 right up return", MenuCommand::BindShift},
        {"alt+o h", MenuCommand::BindShift},
        {"alt+o b", MenuCommand::BindB},  // "B&" marks no letter: its first one serves
        {"alt+o esc", 0},
        {"alt+o alt", 0},
        {"f10 f10", 0},
        {"alt+o esc return", 0},  // closed: the Return is the game's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        frame();
        type(c.keys);
        EXPECT_TRUE(actUnaided()) << "the menu should have closed";
        EXPECT_EQ(chosen, c.chosen == 0 ? std::vector<Int>{} : std::vector<Int>{c.chosen});
        chosen.clear();
        // Closed again: keys reach the pad.
        key(SDL_SCANCODE_Z, SDLK_z, true);
        _act();
        EXPECT_EQ(_pad(0, 0), 1);
        key(SDL_SCANCODE_Z, SDLK_z, false);
        _act();
    }
}

TEST_F(SdlWindow, AnOpenMenuHoldsTheGameInActUntilItCloses) {
    frame();
    type("alt+o");
    // While the menu is open the player presses Z and Down, then Return.
    std::thread player([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        key(SDL_SCANCODE_Z, SDLK_z, true);
        type("down");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        type("return");
        key(SDL_SCANCODE_Z, SDLK_z, false);
    });
    const Int before = _sysTime();
    EXPECT_TRUE(_act());
    const Int held = _sysTime() - before;
    player.join();
    EXPECT_GE(held, 250) << "_act returns only once the menu has closed";
    EXPECT_EQ(_pad(0, 0), 0) << "the Z pressed into the menu never reached the pad";
    EXPECT_EQ(chosen, (std::vector<Int>{MenuCommand::BindB}))
        << "chosen, and run before _act returned";
    key(SDL_SCANCODE_Z, SDLK_z, true);
    EXPECT_TRUE(_act());
    EXPECT_EQ(_pad(0, 0), 1);
    key(SDL_SCANCODE_Z, SDLK_z, false);
}

// Z held from before the menu opened goes on repeating while Alt is tapped:
// its repeats are no other key pressed, so the tap still closes the menu.
TEST_F(SdlWindow, AltTappedWhileAnotherKeyRepeatsClosesTheMenu) {
    frame();
    key(SDL_SCANCODE_Z, SDLK_z, true);
    type("alt+o");
    key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
    key(SDL_SCANCODE_Z, SDLK_z, true, KMOD_LALT, true);
    key(SDL_SCANCODE_LALT, SDLK_LALT, false);
    EXPECT_TRUE(actUnaided()) << "the menu should have closed";
    key(SDL_SCANCODE_Z, SDLK_z, false);
    _act();
}

// Alt held on through Alt+O and the item's letter, and C held from before:
// the wait for a key to bind (the handler polling _act) takes neither, nor
// their keyboard repeats; Q, pressed right after the choice within the same
// frame, is the key it takes.
TEST_F(SdlWindow, KeysHeldAsAnItemIsChosenAreNotTheHandlersKey) {
    std::vector<std::vector<Int>> seenDown;
    wnd->menuHandler = [&](Window&, Int) {
        const auto scan = [&] {
            seenDown.emplace_back();
            for (Int code = 1; code <= 100; ++code) {
                if (_inputKey(code)) seenDown.back().push_back(code);
            }
        };
        _act();
        scan();
        key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT, true);
        key(SDL_SCANCODE_C, SDLK_c, true, KMOD_LALT, true);
        _act();
        scan();
    };
    frame();
    key(SDL_SCANCODE_C, SDLK_c, true);
    key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
    key(SDL_SCANCODE_O, SDLK_o, true, KMOD_LALT);
    key(SDL_SCANCODE_O, SDLK_o, false, KMOD_LALT);
    key(SDL_SCANCODE_A, SDLK_a, true, KMOD_LALT);
    key(SDL_SCANCODE_A, SDLK_a, false, KMOD_LALT);
    key(SDL_SCANCODE_Q, SDLK_q, true, KMOD_LALT);
    EXPECT_TRUE(actUnaided());
    const std::vector<Int> onlyQ{scan::Q};
    EXPECT_EQ(seenDown, (std::vector<std::vector<Int>>{onlyQ, onlyQ}));
    for (auto [code, sym] : {std::pair{SDL_SCANCODE_Q, SDLK_q},
                             {SDL_SCANCODE_C, SDLK_c},
                             {SDL_SCANCODE_LALT, SDLK_LALT}})
        key(code, sym, false);
    _act();
}

// The wait for a key to bind takes any key: F10 and Alt+Y, which otherwise
// open a menu, are the wait's keys then, and no menu opens inside it.
TEST_F(SdlWindow, KeysPressedWhileACommandRunsAreItsOwnNotTheBars) {
    const struct {
        const char* keys;
        Int firstDown;  // the first code the wait sees down
    } cases[] = {
        {"f10", scan::F10}, {"alt+y", scan::Y},  // Y comes before Alt
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::vector<Int> seenDown;
        wnd->menuHandler = [&](Window&, Int) {
            type(c.keys);
            // A player pressing the keys in the wait: any menu they opened
            // would hold here until it closed.
            EXPECT_TRUE(actUnaided()) << "a menu opened inside the command";
            for (Int code = 1; code <= 100; ++code) {
                if (_inputKey(code)) seenDown.push_back(code);
            }
        };
        frame();
        type("alt+o return");
        EXPECT_TRUE(actUnaided());
        EXPECT_EQ(seenDown.empty() ? 0 : seenDown.front(), c.firstDown);
        frame();
    }
}

// Three taps of Down inside a frame that stalls 200 ms, and a release and a
// new press between two frames: each press is one held count of 1.
TEST_F(SdlWindow, EveryPressBetweenTwoFramesCountsOnce) {
    const auto down = [](bool d) { key(SDL_SCANCODE_DOWN, SDLK_DOWN, d); };
    const auto reads = [](int n) {
        std::vector<Int> held;
        for (int i = 0; i < n; ++i) {
            _act();
            held.push_back(_pad(0, qm::PadButton::Down));
            _render(1000);
        }
        return held;
    };
    frame();
    for (int tap = 0; tap < 3; ++tap) {  // the stalled frame
        down(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        down(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(37));
    }
    EXPECT_EQ(reads(4), (std::vector<Int>{1, 1, 1, 0}));
    down(true);
    EXPECT_EQ(reads(2), (std::vector<Int>{1, 2}));
    down(false);
    down(true);
    EXPECT_EQ(reads(2), (std::vector<Int>{1, 2}));
    down(false);
    EXPECT_EQ(reads(1), (std::vector<Int>{0}));
}

// F10 bound to a button is that button's key: it opens no menu (Alt+O still
// does) and reaches the pad; bound elsewhere again, it opens the menu again.
TEST_F(SdlWindow, F10BoundToAButtonActsAsThatButton) {
    _setCfgKey(0, qm::PadButton::A, {scan::F10});
    frame();
    type("f10");
    EXPECT_TRUE(actUnaided()) << "F10 opened a menu";
    EXPECT_EQ(_pad(0, qm::PadButton::A), 1);
    frame();
    type("alt+o down return");
    EXPECT_TRUE(actUnaided());
    EXPECT_EQ(chosen, (std::vector<Int>{MenuCommand::BindB}));
    EXPECT_EQ(_pad(0, qm::PadButton::A), 0);
    chosen.clear();
    _setCfgKey(0, qm::PadButton::A, {scan::Z});
    frame();
    type("f10 return");
    EXPECT_TRUE(actUnaided());
    EXPECT_EQ(chosen, (std::vector<Int>{MenuCommand::Exit}));
}

TEST_F(SdlWindow, ClosingTheWindowEndsAMenusHold) {
    frame();
    type("f10");
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_FALSE(_act());
    closer.join();
}

TEST_F(SdlWindow, ClosingTheWindowEndsAct) {
    frame();
    EXPECT_TRUE(_act());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(_act());
}

// Where the system's message box cannot open (an X server without core fonts),
// the notice is drawn over the game in the window and waits for Return.
TEST_F(SdlWindow, ANoticeTheSystemCannotShowIsDrawnInTheWindow) {
    SdlBackend& sdl = backend.sdl();
    std::vector<std::string> asked;
    sdl.systemNotice = [&](Uint32, const char* caption, const char* text, SDL_Window*) {
        asked.push_back(std::string(caption) + ": " + text);
        return -1;  // "No message system available"
    };
    sdl.drawnNotices = true;
    std::vector<Uint32> centre;
    std::atomic<bool> shown{false};
    sdl.onPresent = [&] {
        Uint32 px = 0;
        const SDL_Rect at{static_cast<int>(ScreenWidth) / 2,
                          static_cast<int>(ScreenHeight) / 2 + MenuBar::height(), 1, 1};
        SDL_RenderReadPixels(sdl.sdlRenderer(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        centre.push_back(px & 0xFFFFFFu);
        if ((px & 0xFFFFFFu) != 0) shown = true;
    };
    frame();  // a black game picture
    const std::size_t before = centre.size();
    // The box shows (however slowly this build draws) before Return closes it;
    // should it never show, Return closes it after a while and the test fails.
    std::thread closer([&shown] {
        for (int i = 0; i < 3000 && !shown; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
        key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
    });
    EXPECT_EQ(_msgBox(wnd, u"Complete!", u"config", 64, 0), 1);
    closer.join();
    EXPECT_EQ(asked, std::vector<std::string>{"config: Complete!"});
    ASSERT_GT(centre.size(), before);
    EXPECT_NE(centre.back(), 0u) << "the notice was not drawn over the black game";
    // The Return that closed it is not the game's.
    frame();
    EXPECT_FALSE(_inputKey(scan::Return));
}

TEST_F(SdlWindow, ANoticeTheSystemShowsIsNotDrawnAgain) {
    SdlBackend& sdl = backend.sdl();
    sdl.systemNotice = [](Uint32, const char*, const char*, SDL_Window*) { return 0; };
    sdl.drawnNotices = true;
    frame();
    const Int frames = sdl.framesPresented();
    EXPECT_EQ(_msgBox(wnd, u"Complete!", u"config", 64, 0), 1);
    EXPECT_EQ(sdl.framesPresented(), frames);
}

// Whole-number enlargements are drawn nearest: no colour but the picture's. Any
// other enlargement goes nearest to the whole factor above it, then smoothly
// down: an edge blends over one pixel at most, so at one and a half and two
// and a half times, where that pixel is half and half, the picture of four
// colours shows nine at most. A reduction is smooth; a window of another
// shape is letterboxed.
TEST_F(SdlWindow, AResizedWindowKeepsThePixelArtSharp) {
    const TexRef picture = _makeTex(writeFinePicture());
    const std::set<Uint32> palette(std::begin(Palette), std::end(Palette));
    const struct {
        int width;
        int height;
        bool exact;        // nothing but the picture's colours
        bool letterboxed;  // black above the picture
    } cases[] = {
        {1280, 960, true, false},    // natural size
        {2560, 1920, true, false},   // twice
        {3840, 2880, true, false},   // three times
        {2560, 2100, true, true},    // twice, taller: black bands above and below
        {1920, 1440, false, false},  // one and a half
        {3200, 2400, false, false},  // two and a half
        {1920, 1640, false, true},   // one and a half, taller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Shown shown = presentAt(backend, picture, c.width, c.height);
        if (c.exact) {
            EXPECT_EQ(shown.colours, palette);
        } else {
            EXPECT_LE(shown.colours.size(), 9u);
            EXPECT_GE(shown.paletteShare, 0.4);
        }
        EXPECT_EQ(shown.top == 0xFF000000, c.letterboxed);
    }
    // Smaller: smooth, the four colours blended.
    for (const int width : {640, 960}) {
        const Shown smaller = presentAt(backend, picture, width, width * 3 / 4);
        EXPECT_LT(smaller.paletteShare, 0.5) << width;
    }
}

// Ending on "Now loading...": the font of the last frame drawn is still held by
// the list that draws that frame again under an open menu. It goes with the
// backend, while its library still runs, so nothing is lost.
TEST(SdlWindowEnd, TheLastFrameDrawnHoldsNothingPastTheBackend) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        ScopedBackend backend(SdlBackend::Mode::Window);
        const WindowRef wnd = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
        const FontRef font = _makeFont(u"MSゴシック", 16, false, false, true, 0.0);
        _fontDraw(font, 0, 0, u"Now loading...", OpaqueWhite);
        _render(FrameRate);
    }
    EXPECT_FALSE(leaksFound());
}

// The opening draws its last picture and then, skipped, covers the frame in
// black: the picture, never shown, is never decoded (a damaged one would fail
// there). Shown, it is decoded by the present, and a fault names its file.
TEST_F(SdlWindow, APictureCoveredBeforeThePresentIsNeverDecoded) {
    const TexRef first = _makeTex(writeLargePicture("first.png", false));
    const TexRef damaged = _makeTex(writeLargePicture("damaged.png", true));
    frame();
    _texDrawScale(damaged, 0, 0, ScreenWidth, ScreenHeight, 0, 0, 640, 480, OpaqueWhite);
    _rect(0, 0, ScreenWidth, ScreenHeight, 0xFF000000);
    EXPECT_NO_THROW(_render(1000));
    _act();
    _texDrawScale(damaged, 0, 0, ScreenWidth, ScreenHeight, 0, 0, 640, 480, OpaqueWhite);
    _rect(0, 0, 100, 100, 0xFF000000);
    try {
        _render(1000);
        ADD_FAILURE() << "the damaged picture was shown";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged.png"), std::string::npos) << e.what();
    }
}

// Named through SDL's own setting, the software renderer is the lean one the
// game picks by itself where GL could only be software: it draws into the
// window's own pixels (no GL texture behind them) and batches its draws. A
// framebuffer setting of the user's own stands.
TEST_F(SdlWindow, ASoftwareRendererNamedByTheUserIsTheLeanOne) {
    for (const char* userFramebuffer : {static_cast<const char*>(nullptr), "1"}) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        if (userFramebuffer != nullptr) setenv("SDL_FRAMEBUFFER_ACCELERATION", "1", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "Software");
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = createWindowRenderer(window);
        EXPECT_TRUE(isSoftwareRenderer(renderer));
        EXPECT_EQ(SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE) == SDL_TRUE,
                  userFramebuffer != nullptr);
        EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_RENDER_BATCHING, SDL_FALSE));
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
}

// An empty SDL_RENDER_DRIVER names no driver (SDL reads it so too): the game
// makes its own choice, as when it is not set at all.
TEST_F(SdlWindow, AnEmptyRendererSettingLeavesTheChoiceToTheGame) {
    std::vector<std::string> framebuffer;
    for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (setting != nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, setting);
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = createWindowRenderer(window);
        ASSERT_NE(renderer, nullptr);
        const char* given = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        framebuffer.push_back(given != nullptr ? given : "(unset)");
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_EQ(framebuffer[1], framebuffer[0]);
}
