/*
 * Plays the opening from sixteen sheets of ten 640x480 pictures each, drawing each picture for
 * five ticks together with its sound cue. It then holds the last picture and presents a black
 * loading frame. The main volume is 0.64 during the animation and 1.0 from the sword cue onward.
 * It goes back to 0.8 once the animation ends or is skipped.
 */
#include "shell/Opening.h"

#include "platform/platform.h"
#include "shell/GameConstants.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

using namespace platform;

namespace {

constexpr Int TicksPerPicture = 5;
constexpr Int PictureCount = 159;
constexpr Int HoldPicture = 158;
constexpr Int HoldTicks = 60;

// The opening's effects, in the order they are loaded.
enum Effect : std::size_t { Noise, Pi67, Power, Pipi, Bobobo, Shift, Sword, EffectCount };

struct Resources {
    std::vector<TexRef> sheets;
    std::array<SndRef, EffectCount> effects;
};

Resources load() {
    Resources res;
    for (int k = 0; k < 16; ++k)
        res.sheets.push_back(_makeTex("res/op" + std::to_string(k) + ".png"));
    const std::array<const char*, EffectCount> paths{"res/noise.wav",
                                                     "res/pi67.wav",
                                                     "res/power.wav",
                                                     "res/pipi.wav",
                                                     "res/bobobo-bo.bo-bobo.wav",
                                                     "res/shift.wav",
                                                     "res/sword.wav"};
    for (std::size_t i = 0; i < paths.size(); ++i) res.effects[i] = _makeSnd(paths[i], false);
    return res;
}

void drawPicture(const Resources& res, Int f) {
    // Ten pictures lie side by side on each sheet: picture 158 is on sheet 15, at source x 640 * 8
    // = 5120.
    const auto& sheet = res.sheets[static_cast<std::size_t>(f / 10)];
    _texDrawScale(sheet, 0, 0, ScreenWidth, ScreenHeight, static_cast<double>(640 * (f % 10)), 0,
                  640, 480, OpaqueWhite);
}

// The cue belongs to the picture, so it is issued on each of its ticks.
void issueCue(const Resources& res, Int f) {
    auto play = [&](Effect e) { _sndPlay(res.effects[e]); };
    switch (f) {
    case 3:
    case 10:
        play(Pi67);
        break;
    case 17:
    case 19:
        play(Power);
        break;
    case 25:
        play(Pipi);
        break;
    case 32:
        play(Bobobo);
        break;
    case 70:
    case 79:
    case 98:
    case 114:
        play(Noise);
        break;
    case 94:
    case 100:
    case 105:
    case 109:
    case 112:
    case 116:
    case 118:
    case 120:
    case 122:
    case 124:
    case 126:
    case 131:
    case 138:
        play(Shift);
        break;
    case 144:
        // Stays at 1.0 for the rest of the animation; playOpening sets 0.8 after the loop.
        _setMainVolume(1.0);
        play(Sword);
        break;
    default:
        break;
    }
}

// Only the first frame of a press counts, so an A held from before the opening skips nothing.
bool skipPressed() { return _pad(0, PadButton::A) == 1; }

}  // namespace

void playOpening() {
    const Resources res = load();
    _setMainVolume(0.64);
    // 159 pictures times 5 ticks gives 795 presented frames unless skipped.
    for (Int i = 0; i < PictureCount * TicksPerPicture; ++i) {
        const Int f = i / TicksPerPicture;
        drawPicture(res, f);
        issueCue(res, f);
        _render(FrameRate);
        // A closed window returns here, before the volume is reset and the loading frame is drawn.
        if (!_act()) return;
        if (skipPressed()) break;
    }
    _setMainVolume(0.8);
    // No _act lies between here and the last test, so the press that skipped
    // the animation also skips the hold.
    for (Int i = 0; i < HoldTicks; ++i) {
        drawPicture(res, HoldPicture);
        if (skipPressed()) break;
        _render(FrameRate);
        if (!_act()) return;
    }
    // Clears the window to black so the loading text stands alone on the last presented frame.
    _rect(0, 0, ScreenWidth, ScreenHeight, 0xFF000000);
    const FontRef font = _makeFont(u"MSゴシック", 16, false, false, true, 0.0);
    _fontDraw(font, 0, 0, u"Now loading...", OpaqueWhite);
    _render(FrameRate);
}

}  // namespace qm
