// One draw the game asked of the platform, as it asked it: a filled
// rectangle, a copy from a texture or a line of system-font text. The
// headless backend records them for tests, the window keeps the last frame's
// to show it again under an open menu, the bot looks at what was shown and the
// benchmarks replay it.
#pragma once

#include "platform/platform.h"

#include <string>

namespace qm::platform {

struct DrawRecord {
    enum class Kind { Tex, Rect, Text };
    Kind kind = Kind::Rect;
    std::string path;                               // texture path (Tex), empty otherwise
    double dstX = 0, dstY = 0, dstW = 0, dstH = 0;  // Text: dstX/dstY is the point
    double srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    Colour colour = 0;
    std::u16string text;  // Text only
    // What drawing it again takes: the texture or font drawn from and the
    // sampling then in force. Only a backend that draws a record again fills
    // these, so a record kept for looking at holds nothing alive.
    TexRef tex;
    FontRef font;
    Int sampler = 0;

    // The record of each kind of draw, with no texture or font held.
    static DrawRecord rect(double x, double y, double w, double h, Colour colour);
    static DrawRecord texture(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                              double srcX, double srcY, double srcW, double srcH, Colour colour);
    static DrawRecord line(double x, double y, const std::u16string& text, Colour colour);
};
using DrawKind = DrawRecord::Kind;

}  // namespace qm::platform
