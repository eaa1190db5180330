// The checks a picture file passes before it is decoded, on files put
// together byte by byte: where a PNG or a JPEG ends (whatever follows its end
// marker is no part of it), when it is cut short, a PNG chunk that fails its
// checksum and a JPEG of more scans than any encoder writes.
#include "platform/decoding/MediaFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace qm::platform {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes times(const Bytes& part, int n) {
    Bytes all;
    for (int i = 0; i < n; ++i) all = all + part;
    return all;
}

// ---- JPEG ----------------------------------------------------------------------

Bytes segment(unsigned char marker, const Bytes& body) {
    const auto length = static_cast<unsigned>(body.size() + 2);
    return Bytes{0xFF, marker, static_cast<unsigned char>(length >> 8),
                 static_cast<unsigned char>(length)} +
           body;
}

const Bytes Start{0xFF, 0xD8};
const Bytes End{0xFF, 0xD9};
// A camera's thumbnail in an APP1 segment: a JPEG of its own, end marker and all.
const Bytes Thumbnail = segment(0xE1, Bytes{'E', 'x', 'i', 'f', 0, 0} + Start + End);
// 64x48, three components.
const Bytes Frame = segment(0xC0, {8, 0, 48, 0, 64, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
const Bytes Tables = segment(0xC4, Bytes(20, 0));
const Bytes Scan = segment(0xDA, {1, 1, 0, 0, 63, 0});
// Coded data: a stuffed 0xFF, a restart mark, fill bytes before the next marker.
const Bytes Coded{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0x78, 0xFF, 0xFF};

Bytes jpegOfScans(int scans) {
    return Start + Thumbnail + Frame + times(Tables + Scan + Coded, scans) + End;
}

// ---- PNG -----------------------------------------------------------------------

Bytes chunk(const char* type, const Bytes& data) {
    Bytes typed = Bytes(type, type + 4) + data;
    const auto sum = ::crc32(0, typed.data(), static_cast<uInt>(typed.size()));
    const auto big = [](std::size_t v) {
        return Bytes{static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                     static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    };
    return big(data.size()) + typed + big(sum);
}

Bytes spoilt(Bytes chunk) {
    chunk.back() ^= 0x01;
    return chunk;
}

const Bytes Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const Bytes Header = chunk("IHDR", {0, 0, 0, 64, 0, 0, 0, 48, 8, 6, 0, 0, 0});
const Bytes Pixels = chunk("IDAT", Bytes(40, 0x5A));  // never decoded here
const Bytes Note = chunk("tEXt", {'a', 0, 'b'});
const Bytes PngEnd = chunk("IEND", {});

Bytes cut(Bytes b, std::size_t dropped) {
    b.resize(b.size() - dropped);
    return b;
}

struct Case {
    const char* name;
    Bytes file;
    const char* refused;  // null: taken, as 64x48
};

TEST(PictureChecks, PicturesEndAtTheirEndMarkerAndAreWholeUpToIt) {
    const Bytes trailer = Bytes(60, 0xFF) + End + Start + Bytes(200, 0x00);
    const Case cases[] = {
        {"Jpeg", jpegOfScans(1), nullptr},
        {"ProgressiveJpeg", jpegOfScans(10), nullptr},
        {"JpegOfAsManyScansAsTaken", jpegOfScans(500), nullptr},
        {"JpegOfOneScanMore", jpegOfScans(501), "more than 500 scans"},
        {"JpegWithALongTrailer", jpegOfScans(1) + trailer, nullptr},
        {"JpegCutInItsData", cut(jpegOfScans(1), 5), "cut short"},
        // The thumbnail's end marker is no end of the picture.
        {"JpegCutInItsFirstScan", Start + Thumbnail + Frame + Tables + Scan, "cut short"},
        {"JpegWithNoFrameBeforeItsScan", Start + Tables + Scan + Coded + Frame + End,
         "frame header is missing"},
        {"Png", Signature + Header + Pixels + PngEnd, nullptr},
        {"PngWithALongTrailer", Signature + Header + Pixels + PngEnd + trailer, nullptr},
        {"PngCutInItsData", cut(Signature + Header + Pixels + PngEnd, 20), "cut short"},
        {"PngWithoutItsEndChunk", Signature + Header + Pixels, "cut short"},
        {"PngWhosePixelsFailTheirChecksum", Signature + Header + spoilt(Pixels) + PngEnd,
         "IDAT chunk fails its checksum"},
        {"PngWhoseHeaderFailsItsChecksum", Signature + spoilt(Header) + Pixels + PngEnd,
         "IHDR chunk fails its checksum"},
        // The decoder passes over a damaged note, and so does the check.
        {"PngWhoseNoteFailsItsChecksum", Signature + Header + spoilt(Note) + Pixels + PngEnd,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const PictureSize size = checkPicture("res/x", c.file);
            EXPECT_EQ(c.refused, nullptr);
            EXPECT_EQ(size.width, 64);
            EXPECT_EQ(size.height, 48);
        } catch (const ResourceError& e) {
            ASSERT_NE(c.refused, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"res/x\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qm::platform
