// The six bitmap fonts drawing arbitrary UTF-16 with every draw operation:
// no crash, and every glyph drawn takes its source rectangle from inside its
// sheet, at twice its size on screen.
#include "FuzzSupport.h"

#include "kit/Fonts.h"
#include "platform/platform.h"

#include <memory>
#include <vector>

using namespace qm::platform;

namespace {

// Holds one of each of the six fonts for the whole process. It is built as a static on the first
// input, after `headless()` has installed the backend.
struct Fonts {
    std::vector<std::shared_ptr<qm::BitmapFont>> all;
    Fonts() {
        all.push_back(std::make_shared<qm::CapsFont>());
        all.push_back(std::make_shared<qm::RankTagFont>());
        all.push_back(std::make_shared<qm::NumberFontB>());
        all.push_back(std::make_shared<qm::NumberFontW>());
        all.push_back(std::make_shared<qm::HudFont>());
        all.push_back(std::make_shared<qm::KanaFont>());
    }
};

// Finds which of the font's two sheets the draw used by its path. A path matching neither ends the
// run through the noreturn `fail`.
Int sheetWidth(const qm::BitmapFont& font, const std::string& path) {
    if (font.sheet && font.sheet->path == path) return font.sheet->width;
    if (font.sheet2 && font.sheet2->path == path) return font.sheet2->width;
    qm::fuzz::fail("a glyph from a sheet the font does not hold");
}

// Every texture draw must start at or after x 0 and y 0, have a positive width, end within its
// sheet's width, and appear on screen at exactly twice its source size.
void checkFrame(const qm::BitmapFont& font) {
    for (const DrawRecord& d : qm::fuzz::headless().draws()) {
        if (d.kind != DrawKind::Tex) continue;
        const Int width = sheetWidth(font, d.path);
        if (d.srcX < 0 || d.srcY < 0 || d.srcW <= 0 ||
            d.srcX + d.srcW > static_cast<double>(width)) {
            qm::fuzz::fail("glyph source outside its sheet");
        }
        if (d.dstW != 2 * d.srcW || d.dstH != 2 * d.srcH) qm::fuzz::fail("glyph not drawn at 2x");
    }
}

}  // namespace

// The input's first byte picks the font modulo six, so 7 picks the second. The next four bytes are
// x and y as native-order int16, and absent bytes read as zero. The rest becomes UTF-16 units, and
// a lone last byte is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessBackend& backend = qm::fuzz::headless();
    static Fonts fonts;
    qm::fuzz::Bytes in(data, size);
    const std::uint8_t which = in.byte();
    const auto x = static_cast<Int>(in.value<std::int16_t>());
    const auto y = static_cast<Int>(in.value<std::int16_t>());
    const std::u16string text = in.restAsUtf16();
    const qm::BitmapFont& font = *fonts.all[which % fonts.all.size()];
    // Without this, draws left over from earlier inputs and other fonts would be checked against
    // this font's sheets.
    _render(FrameRate);  // starts an empty draw list
    font.draw(text, x, y);
    font.drawSecondary(text, x, y);
    font.drawFaint(text, x, y);
    font.drawSecondaryFaint(text, x, y);
    font.drawRight(text, x, y);
    font.drawRightBySecondary(text, x, y);
    checkFrame(font);
    (void)backend;
    return 0;
}
