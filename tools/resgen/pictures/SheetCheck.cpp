/*
 * Checks written sheets against their layouts. checkSheet reads only the picture header, through
 * libjpeg for .jpg and by hand for PNG, and compares the size with the layout. It then checks that
 * the layout's own cells tile that size. checkCrisp decodes a whole PNG listed in crispSheets and
 * counts its translucent pixels and distinct colours. Both return an empty string on success and a
 * message naming the file otherwise.
 */
#include "pictures/SheetCheck.h"

#include "pictures/Canvas.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>

namespace qm::resgen {

namespace {

// mgr must stay the first member: libjpeg hands back a pointer to it, and the error handler casts
// that pointer to the whole struct to reach jump.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

bool jpegSize(const std::string& path, int& width, int& height) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.mgr);
    // Replaces libjpeg's default error_exit, which ends the process, with a jump back to the
    // setjmp below. A lambda without captures converts to the plain function pointer libjpeg
    // expects.
    failure.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1);
    };
    // setjmp returns 0 when it is set and 1 after a libjpeg error such as a file that is not a
    // JPEG; the decoder and file are then released and false returned.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    // Only the header is parsed; no pixels are decoded.
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

// Size from the PNG header alone: the signature, then the IHDR chunk.
bool pngSize(const std::string& path, int& width, int& height) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Eight signature bytes, then the IHDR chunk's 4-byte length and 4-byte type, then its width
    // and height at 4 bytes each: 24 bytes in all. A shorter file fails the read check.
    unsigned char head[24] = {};
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, Signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // Big-endian: bytes 00 00 01 20 give 288.
    auto be32 = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (head[at + 1] << 16) |
                                (head[at + 2] << 8) | head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace

std::string checkSheet(const std::string& resDir, const SheetLayout& layout) {
    const std::string path = resDir + "/" + layout.path;
    int width = 0;
    int height = 0;
    if (layout.isJpeg()) {
        if (!jpegSize(path, width, height)) return path + ": missing or not a JPEG picture";
    } else {
        if (!pngSize(path, width, height)) return path + ": missing or not a PNG picture";
    }
    if (width != layout.width || height != layout.height)
        return path + ": is " + std::to_string(width) + "x" + std::to_string(height) +
               ", the game draws from " + std::to_string(layout.width) + "x" +
               std::to_string(layout.height);
    // Columns and rows round down, so both must divide evenly and their product must equal cells:
    // grid("UI.png", 16, 16, 3, 3) gives 48 x 48 and 3 x 3 = 9 cells.
    if (layout.width % layout.cellWidth != 0 || layout.height % layout.cellHeight != 0 ||
        layout.columns() * layout.rows() != layout.cells)
        return path + ": " + std::to_string(layout.cells) + " cells of " +
               std::to_string(layout.cellWidth) + "x" + std::to_string(layout.cellHeight) +
               " do not fill it";
    return {};
}

const std::vector<CrispSheet>& crispSheets() {
    static const std::vector<CrispSheet> sheets = {
        {"neko/body_light_3.png", 16}, {"neko/ring_back_2.png", 16}, {"neko/ring_front_2.png", 16},
        {"clear-Sheet_1.png", 32},     {"clear-Sheet_2.png", 32},
    };
    return sheets;
}

std::string checkCrisp(const std::string& resDir, const CrispSheet& sheet) {
    const Canvas c = Canvas::loadPng(resDir + "/" + sheet.path);
    std::set<Argb> colours;
    long translucent = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Fully transparent pixels are ignored; any other alpha below 0xFF counts as
            // translucent. Colours are distinct full ARGB values, and translucency is reported
            // before the colour count.
            const Argb p = c.get(x, y);
            const Argb alpha = p >> 24;
            if (alpha == 0) continue;
            if (alpha != 0xFF) ++translucent;
            colours.insert(p);
        }
    if (translucent > 0)
        return std::string(sheet.path) + ": " + std::to_string(translucent) +
               " half see-through pixels, where the art is shaded in flat steps";
    if (static_cast<int>(colours.size()) > sheet.maxColours)
        return std::string(sheet.path) + ": " + std::to_string(colours.size()) +
               " colours, more than " + std::to_string(sheet.maxColours) + " flat steps";
    return "";
}

}  // namespace qm::resgen
