/*
 * Draws one of the level backdrops over the whole window and cross-fades it when the requested
 * index changes. Each frame that asks for backdropShown draws it opaque and restarts
 * backdropFadeStart, so a change is timed from the last settled frame. backdropShown takes the new
 * index only after the two-second fade.
 */
#include "shell/Backdrop.h"

#include "platform/platform.h"
#include "play/Playfield.h"
#include "shell/Globals.h"

namespace qm {

namespace {

void drawWhole(Int index, platform::Colour colour) {
    platform::_texDrawScale(backgrounds[static_cast<std::size_t>(index)], 0, 0,
                            platform::ScreenWidth, platform::ScreenHeight, 0, 0, 640, 480, colour);
}

}  // namespace

void drawBackdrop(Playfield& playfield) { drawBackdropIndex(playfield.backgroundIndex()); }

void drawBackdropIndex(Int current) {
    using platform::_clampInt;
    using platform::_sysTime;
    if (current == backdropShown) {
        drawWhole(current, platform::OpaqueWhite);
        backdropFadeStart = _sysTime();
        return;
    }
    const double s = static_cast<double>(_sysTime() - backdropFadeStart) / 1000.0;
    if (s >= 0.0 && s <= 1.0) {
        // The old picture's alpha falls as a rises: at 0.5 s a is 127.
        const Int a = _clampInt(static_cast<Int>(s * 255), 0, 255);
        drawWhole(backdropShown,
                  static_cast<platform::Colour>(platform::OpaqueWhite - a * 0x1000000));
    } else if (s > 1.0 && s <= 2.0) {
        const Int a = _clampInt(static_cast<Int>((s - 1) * 255), 0, 255);
        // White at alpha a: at 1.5 s a is 127, so the new picture is about half shown.
        drawWhole(current, static_cast<platform::Colour>(0xFFFFFF + a * 0x1000000));
    } else if (s > 2.0 && s <= 1000.0) {
        drawWhole(current, platform::OpaqueWhite);
        backdropShown = current;
    }
    // A change first seen after more than 1000 s (or a clock gone back) draws nothing.
}

}  // namespace qm
