#include "platform/decoding/MediaFiles.h"

#include "platform/decoding/Decoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <zlib.h>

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

// Walks a PNG's chunks to its end chunk, IEND: whatever follows it is no
// part of the picture (cameras and editors leave data there). The decoder
// stops at a critical chunk whose checksum fails and says why only on
// stderr, so the checksums of those are checked here, where the message can
// say so; a damaged ancillary chunk the decoder itself passes over.
void checkPngChunks(const std::string& path, const std::vector<unsigned char>& b) {
    constexpr std::size_t LargestChunk = 0x7FFFFFFF;  // what PNG allows
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::size_t length = bigEndian(b, at, 4);
        if (length > LargestChunk) break;
        if (length > b.size() - at - 12) break;
        const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        const bool critical = (b[at + 4] & 0x20) == 0;
        if (critical) {
            const auto sum = ::crc32(0, &b[at + 4], static_cast<uInt>(length + 4));
            if (sum != bigEndian(b, at + 8 + length, 4))
                throw ResourceError(path, "the PNG's " + type + " chunk fails its checksum");
        }
        if (type == "IEND") return;
        at += 12 + length;
    }
    throw ResourceError(path, "the picture is cut short");
}

// What a walk through a JPEG's markers finds before its end.
struct JpegLayout {
    PictureHeader frame;
    bool framed = false;  // a frame header came before the first scan
    std::size_t scans = 0;
    bool ended = false;  // the end-of-image marker (0xFF 0xD9) was reached
};

// Where the next marker starts from `at` on, passing over coded data: there
// every 0xFF is followed by a 0 or a restart mark, never by a marker.
std::size_t nextMarker(const std::vector<unsigned char>& b, std::size_t at) {
    while (at + 1 < b.size()) {
        const auto* ff =
            static_cast<const unsigned char*>(std::memchr(&b[at], 0xFF, b.size() - at - 1));
        if (ff == nullptr) break;
        at = static_cast<std::size_t>(ff - b.data());
        const unsigned next = b[at + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
        ++at;  // a stuffed byte, a fill byte or a restart mark
    }
    return b.size();
}

// Walks the JPEG's segments and scans to its end marker, counting the scans
// (up to one past `maxScans`); what follows the end is no part of it.
JpegLayout jpegLayout(const std::vector<unsigned char>& b, std::size_t maxScans) {
    JpegLayout layout;
    for (std::size_t at = nextMarker(b, 2); at + 2 <= b.size(); at = nextMarker(b, at)) {
        const unsigned marker = b[at + 1];
        if (marker == 0xD9) {
            layout.ended = true;
            break;
        }
        if (marker == 0x01 || marker == 0xD8) {  // markers with no segment
            at += 2;
            continue;
        }
        if (at + 4 > b.size()) break;
        const std::size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) break;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame header gives the height first, then the width.
        if (frame && !layout.framed && layout.scans == 0 && length >= 8 && at + 10 <= b.size()) {
            layout.frame = {bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2), b[at + 9]};
            layout.framed = true;
        }
        if (marker == 0xDA && ++layout.scans > maxScans) break;
        at += 2 + length;
    }
    return layout;
}

// A JPEG's size is in its frame header (a SOF segment), before the first scan.
PictureHeader jpegHeader(const std::string& path, const std::vector<unsigned char>& b) {
    const JpegLayout layout = jpegLayout(b, 0);
    if (!layout.framed)
        throw ResourceError(path, "cannot decode picture: the JPEG frame header is missing");
    return layout.frame;
}

// The JPEG decoder fills a picture cut short with grey and carries on, and
// spends a pass over the whole picture on each scan, however many a file
// holds; the walk finds both before decoding.
PictureHeader checkJpegLayout(const std::string& path, const std::vector<unsigned char>& b) {
    const JpegLayout layout = jpegLayout(b, MaxJpegScans);
    if (layout.scans > MaxJpegScans) {
        throw ResourceError(path, "the JPEG holds more than " + std::to_string(MaxJpegScans) +
                                      " scans; the game takes at most that many");
    }
    if (!layout.ended) throw ResourceError(path, "the picture is cut short");
    if (!layout.framed)
        throw ResourceError(path, "cannot decode picture: the JPEG frame header is missing");
    return layout.frame;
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
        checkPngChunks(path, bytes);
    } else if (isJpeg(bytes)) {
        header = checkJpegLayout(path, bytes);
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
    int formats = 0;     // format chunks anywhere in the file
    unsigned format = 0;
    unsigned channels = 0;
    std::uint32_t rate = 0;
    unsigned bits = 0;
    std::size_t dataAt = 0;
    std::size_t dataBytes = 0;     // no more than the file holds
    std::size_t dataDeclared = 0;  // what the chunk says it holds
};

constexpr unsigned Pcm = 1;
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

// The decoder takes the first format chunk and the first data chunk; every
// format chunk is counted, since a second one could describe the samples
// otherwise than the decoder reads them.
WavLayout wavLayout(const std::vector<unsigned char>& b) {
    WavLayout w;
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return w;
    bool format = false;
    bool data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = littleEndian(b, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t held = std::min(size, b.size() - body);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (++w.formats == 1 && held >= 16 && !data) {
                readFormat(b, body, held, w);
                format = true;
            }
        } else if (std::memcmp(&b[at], "data", 4) == 0 && !data) {
            data = true;
            w.found = format;
            w.dataAt = body;
            w.dataBytes = held;
            w.dataDeclared = size;
        }
        if (size > b.size() - body) break;
        at = body + size + (size & 1);
    }
    return w;
}

// Bytes a sample takes once decoded: compressed ones become 16-bit, 24-bit
// ones 32-bit.
double decodedSampleBytes(const WavLayout& w) {
    if (w.format == Pcm && w.bits <= 16) return w.bits <= 8 ? 1.0 : 2.0;
    if (w.format == Pcm || w.format == PcmFloat) return 4.0;
    return 2.0;
}

std::string megabytes(double bytes) { return std::to_string(std::lround(bytes / 1e6)) + " MB"; }

// Writes a WAV file into a buffer sized for it in advance.
class WavWriter {
public:
    explicit WavWriter(std::size_t bytes) : out_(bytes) {}
    void tag(const char* fourCc) {
        std::memcpy(&out_[at_], fourCc, 4);
        at_ += 4;
    }
    void put(std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_[at_++] = static_cast<unsigned char>(v >> (8 * i));
    }
    std::vector<unsigned char> done() { return std::move(out_); }

private:
    std::vector<unsigned char> out_;
    std::size_t at_ = 0;
};

// One 64-bit float sample as a 32-bit one. What no float can hold is clipped
// to what one can; the decoder clips to full scale later, as it does for
// 32-bit float effects.
std::uint32_t narrowSample(const std::vector<unsigned char>& b, std::size_t at) {
    const std::uint64_t raw =
        std::uint64_t{littleEndian(b, at + 4, 4)} << 32 | littleEndian(b, at, 4);
    double v = 0.0;
    std::memcpy(&v, &raw, sizeof v);
    constexpr double Largest = std::numeric_limits<float>::max();
    const float f = std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -Largest, Largest));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The same effect as a 32-bit float WAV, which the decoder takes.
std::vector<unsigned char> asFloat32(const std::vector<unsigned char>& b, const WavLayout& w) {
    constexpr std::size_t HeaderBytes = 44;
    const std::size_t samples = w.dataBytes / (8 * w.channels) * w.channels;
    const auto dataBytes = static_cast<std::uint32_t>(samples * 4);
    WavWriter out(HeaderBytes + samples * 4);
    out.tag("RIFF");
    out.put(36 + dataBytes, 4);
    out.tag("WAVE");
    out.tag("fmt ");
    out.put(16, 4);
    out.put(PcmFloat, 2);
    out.put(w.channels, 2);
    out.put(w.rate, 4);
    out.put(static_cast<std::uint32_t>(std::uint64_t{w.rate} * w.channels * 4), 4);
    out.put(w.channels * 4, 2);
    out.put(32, 2);
    out.tag("data");
    out.put(dataBytes, 4);
    for (std::size_t i = 0; i < samples; ++i) out.put(narrowSample(b, w.dataAt + i * 8), 4);
    return out.done();
}

}  // namespace

void checkEffectSize(const std::string& path, double seconds, double decodedBytes) {
    if (seconds > MaxWavSeconds) {
        throw ResourceError(path, "the effect lasts " + std::to_string(std::lround(seconds)) +
                                      " s; the game takes at most " +
                                      std::to_string(std::lround(MaxWavSeconds)) + " s");
    }
    if (decodedBytes > static_cast<double>(MaxEffectDecodedBytes)) {
        throw ResourceError(path, "the effect decodes to " + megabytes(decodedBytes) +
                                      "; the game takes at most " +
                                      megabytes(static_cast<double>(MaxEffectDecodedBytes)));
    }
}

void checkWav(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) throw ResourceError(path, "empty file");
    const WavLayout w = wavLayout(bytes);
    if (w.formats > 1) {
        throw ResourceError(path, "the WAV file has " + std::to_string(w.formats) +
                                      " format (fmt) chunks; it may have only one");
    }
    // A data chunk of an odd size is whole, its pad byte there or not; one
    // that claims more than the file holds is cut short.
    if (w.dataBytes < w.dataDeclared) {
        throw ResourceError(path, "the effect is cut short (its data chunk holds " +
                                      std::to_string(w.dataBytes) + " of " +
                                      std::to_string(w.dataDeclared) + " bytes)");
    }
    if (!w.found || w.channels == 0 || w.bits == 0 || w.rate == 0) return;
    const double samples = static_cast<double>(w.dataBytes) * 8.0 / w.bits;
    checkEffectSize(path, samples / w.channels / w.rate, samples * decodedSampleBytes(w));
}

std::vector<unsigned char> wavAsFloat32(const std::vector<unsigned char>& bytes) {
    const WavLayout layout = wavLayout(bytes);
    if (layout.found && layout.format == PcmFloat && layout.bits == 64 && layout.channels > 0)
        return asFloat32(bytes, layout);
    return {};
}

}  // namespace qm::platform
