#include "platform/decoding/MediaFiles.h"

#include "platform/decoding/Decoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qm::platform {

namespace {

std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::uint32_t littleEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes; i-- > 0;) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool startsWith(const std::vector<unsigned char>& b, std::initializer_list<unsigned char> magic) {
    return b.size() >= magic.size() && std::equal(magic.begin(), magic.end(), b.begin());
}

bool isJpeg(const std::vector<unsigned char>& b) { return startsWith(b, {0xFF, 0xD8, 0xFF}); }

// What a picture's header says, read without decoding it.
struct PictureHeader {
    Int width = 0;
    Int height = 0;
    int components = 0;  // a JPEG's colour components
};

// A PNG's size is in its first chunk, IHDR.
PictureHeader pngHeader(const std::string& path, const std::vector<unsigned char>& b) {
    if (b.size() < 33 || std::memcmp(&b[12], "IHDR", 4) != 0)
        throw ResourceError(path, "cannot decode picture: the PNG header is missing");
    return {bigEndian(b, 16, 4), bigEndian(b, 20, 4), 0};
}

// A JPEG's size is in its frame header (a SOF segment), among the segments
// before the first scan.
PictureHeader jpegHeader(const std::string& path, const std::vector<unsigned char>& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) {  // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers with no segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // the end, or the scan: no frame before it
        const std::size_t length = bigEndian(b, at + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame header gives the height first, then the width.
        if (frame && length >= 8 && at + 10 <= b.size())
            return {bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2), b[at + 9]};
        if (frame || length < 2) break;
        at += 2 + length;
    }
    throw ResourceError(path, "cannot decode picture: the JPEG frame header is missing");
}

// The JPEG decoder fills a picture cut short with grey and carries on; a whole
// file ends with its end-of-image marker (0xFF 0xD9), which the coded data
// can never hold, since every 0xFF there is followed by a 0 or a restart mark.
bool jpegCutShort(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    const std::size_t from = bytes.size() > 64 ? bytes.size() - 64 : 2;
    for (std::size_t i = bytes.size() - 1; i > from; --i) {
        if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9) return false;
    }
    return true;
}

void checkSize(const std::string& path, const PictureHeader& h) {
    const std::string size = std::to_string(h.width) + "x" + std::to_string(h.height);
    if (h.width == 0 || h.height == 0)
        throw ResourceError(path, "the picture's header gives it a size of " + size);
    if (h.width > MaxPictureSide || h.height > MaxPictureSide ||
        h.width * h.height > MaxPicturePixels) {
        throw ResourceError(path, "the picture is " + size + "; the game takes at most " +
                                      std::to_string(MaxPictureSide) + " pixels a side and " +
                                      std::to_string(MaxPicturePixels) + " pixels in all");
    }
}

// The decoder hands a CMYK JPEG's four channels out as if they were RGBA.
void checkJpegColours(const std::string& path, const PictureHeader& h) {
    if (h.components == 1 || h.components == 3) return;
    const std::string what = h.components == 4
                                 ? "a CMYK JPEG"
                                 : "a JPEG of " + std::to_string(h.components) + " colour channels";
    throw ResourceError(path, what + "; the game takes RGB or greyscale JPEG pictures");
}

}  // namespace

bool isPng(const std::vector<unsigned char>& bytes) {
    return startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}

PictureSize checkPicture(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) throw ResourceError(path, "empty file");
    PictureHeader header;
    if (isPng(bytes)) {
        header = pngHeader(path, bytes);
        checkSize(path, header);
    } else if (isJpeg(bytes)) {
        if (jpegCutShort(bytes)) throw ResourceError(path, "the picture is cut short");
        header = jpegHeader(path, bytes);
        checkSize(path, header);
        checkJpegColours(path, header);
    } else {
        throw ResourceError(path, "not a PNG or JPEG picture");
    }
    return {header.width, header.height};
}

PictureSize headerSize(const std::string& path, const std::vector<unsigned char>& bytes) {
    const PictureHeader header = isPng(bytes) ? pngHeader(path, bytes) : jpegHeader(path, bytes);
    return {header.width, header.height};
}

PictureSize pictureSize(const std::string& path) {
    const SurfacePtr picture = loadPicture(path);
    return {picture->w, picture->h};
}

namespace {

// Where a WAV file's format and samples are, from its chunks.
struct WavLayout {
    bool found = false;  // a format chunk and then a data chunk
    unsigned format = 0;
    unsigned channels = 0;
    std::uint32_t rate = 0;
    unsigned bits = 0;
    std::size_t dataAt = 0;
    std::size_t dataBytes = 0;     // no more than the file holds
    std::size_t dataDeclared = 0;  // what the chunk says it holds
};

constexpr unsigned PcmFloat = 3;
constexpr unsigned Extensible = 0xFFFE;

void readFormat(const std::vector<unsigned char>& b, std::size_t at, std::size_t size,
                WavLayout& w) {
    w.format = littleEndian(b, at, 2);
    w.channels = littleEndian(b, at + 2, 2);
    w.rate = littleEndian(b, at + 4, 4);
    w.bits = littleEndian(b, at + 14, 2);
    // An extensible format names its real one first in its sub-format.
    if (w.format == Extensible && size >= 26) w.format = littleEndian(b, at + 24, 2);
}

WavLayout wavLayout(const std::vector<unsigned char>& b) {
    WavLayout w;
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return w;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = littleEndian(b, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t held = std::min(size, b.size() - body);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && held >= 16) {
            readFormat(b, body, held, w);
            format = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            w = WavLayout{format, w.format, w.channels, w.rate, w.bits, body, held, size};
            break;
        }
        if (size > b.size() - body) break;
        at = body + size + (size & 1);
    }
    return w;
}

// Refuses, before it is decoded, an effect longer than the game takes.
void checkLength(const std::string& path, const WavLayout& w) {
    if (!w.found || w.channels == 0 || w.bits == 0 || w.rate == 0) return;
    const double frames = static_cast<double>(w.dataBytes) * 8.0 / (w.bits * w.channels);
    const double seconds = frames / w.rate;
    if (seconds > MaxWavSeconds) {
        throw ResourceError(path, "the effect lasts " + std::to_string(std::lround(seconds)) +
                                      " s; the game takes at most " +
                                      std::to_string(std::lround(MaxWavSeconds)) + " s");
    }
}

void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The same effect as a 32-bit float WAV, which the decoder takes. A data
// chunk cut short stays so, for the decoder to refuse.
std::vector<unsigned char> asFloat32(const std::vector<unsigned char>& b, const WavLayout& w) {
    const std::size_t samples = w.dataBytes / (8 * w.channels) * w.channels;
    const auto declared = static_cast<std::uint32_t>(w.dataDeclared / 8 * 4);
    std::vector<unsigned char> out;
    out.reserve(44 + samples * 4);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLittleEndian(out, 36 + declared, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, PcmFloat, 2);
    putLittleEndian(out, w.channels, 2);
    putLittleEndian(out, w.rate, 4);
    putLittleEndian(out, w.rate * w.channels * 4, 4);
    putLittleEndian(out, w.channels * 4, 2);
    putLittleEndian(out, 32, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittleEndian(out, declared, 4);
    for (std::size_t i = 0; i < samples; ++i) {
        const std::size_t at = w.dataAt + i * 8;
        const std::uint64_t raw =
            std::uint64_t{littleEndian(b, at + 4, 4)} << 32 | littleEndian(b, at, 4);
        double v = 0.0;
        std::memcpy(&v, &raw, sizeof v);
        // What no float can hold is clipped to what one can; the decoder
        // clips to full scale later, as it does for 32-bit float effects.
        constexpr double Largest = std::numeric_limits<float>::max();
        const float f = std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -Largest, Largest));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        putLittleEndian(out, bits, 4);
    }
    return out;
}

}  // namespace

void checkWav(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) throw ResourceError(path, "empty file");
    checkLength(path, wavLayout(bytes));
}

std::vector<unsigned char> wavAsFloat32(const std::vector<unsigned char>& bytes) {
    const WavLayout layout = wavLayout(bytes);
    if (layout.found && layout.format == PcmFloat && layout.bits == 64 && layout.channels > 0)
        return asFloat32(bytes, layout);
    return {};
}

double wavSeconds(const std::string& path, const std::vector<unsigned char>& bytes) {
    return decodeWav(path, bytes).lengthSeconds();
}

}  // namespace qm::platform
