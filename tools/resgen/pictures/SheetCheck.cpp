#include "pictures/SheetCheck.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace qm::resgen {

namespace {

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
    failure.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1);
    };
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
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
    unsigned char head[24] = {};
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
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
    if (layout.width % layout.cellWidth != 0 || layout.height % layout.cellHeight != 0 ||
        layout.columns() * layout.rows() != layout.cells)
        return path + ": " + std::to_string(layout.cells) + " cells of " +
               std::to_string(layout.cellWidth) + "x" + std::to_string(layout.cellHeight) +
               " do not fill it";
    return {};
}

}  // namespace qm::resgen
