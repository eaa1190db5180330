/*
 * Writes Stereo buffers through libsndfile as 16-bit WAV or Ogg Vorbis, reads a written file back,
 * and keeps Stereo's two channels the same length as it grows and mixes. After an Ogg write the
 * file is reread and every page gets a fixed stream number and a recomputed checksum, so the same
 * audio gives the same bytes. readBack decodes the whole file and throws unless the frames it
 * decoded match the count the header gave.
 */
#include "audio/AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qm::resgen {

void Stereo::resize(std::size_t frames) {
    left.resize(frames, 0.0);
    right.resize(frames, 0.0);
}

void Stereo::mixIn(const Stereo& other, std::size_t at, double gain) {
    // New frames are zero, so mixing 50 frames at 80 into a 100-frame buffer grows it to 130 and
    // the last 30 start from silence.
    if (at + other.frames() > frames()) {
        resize(at + other.frames());
    }
    for (std::size_t i = 0; i < other.frames(); ++i) {
        left[at + i] += other.left[i] * gain;
        right[at + i] += other.right[i] * gain;
    }
}

double Stereo::peak() const {
    double p = 0.0;
    for (std::size_t i = 0; i < frames(); ++i) {
        // An empty buffer has a peak of 0.
        p = std::max({p, std::abs(left[i]), std::abs(right[i])});
    }
    return p;
}

namespace {

void writeWith(const std::string& path, const Stereo& audio, int format, double quality) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // A negative quality skips the VBR setting, which is how the WAV writer calls this.
    if (quality >= 0.0) {
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // Written in blocks so the whole tune is never held interleaved at once.
    constexpr std::size_t block = 4096;
    std::vector<float> buf(block * 2);
    for (std::size_t at = 0; at < audio.frames(); at += block) {
        const std::size_t n = std::min(block, audio.frames() - at);
        for (std::size_t i = 0; i < n; ++i) {
            // Samples past full scale are held at ±1 before conversion.
            buf[2 * i] = static_cast<float>(std::clamp(audio.left[at + i], -1.0, 1.0));
            buf[2 * i + 1] = static_cast<float>(std::clamp(audio.right[at + i], -1.0, 1.0));
        }
        if (sf_writef_float(file, buf.data(), static_cast<sf_count_t>(n)) !=
            static_cast<sf_count_t>(n)) {
            // The handle is closed before throwing, so a failed write does not leave it open.
            sf_close(file);
            throw std::runtime_error("short write to " + path);
        }
    }
    if (sf_close(file) != 0) {
        throw std::runtime_error("cannot finish " + path);
    }
}

// The CRC an Ogg page carries: polynomial 0x04C11DB7, unreflected, from 0.
std::uint32_t oggCrc(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The CRC is computed most significant bit first: each byte enters the top 8 bits, and
        // each shift that pushes out a set top bit folds in the polynomial.
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

// The encoder numbers each new Ogg stream from the clock; every page of the
// file is given a fixed stream number instead (and its checksum redone), so
// the same tune always makes the same bytes.
void fixOggSerial(const std::string& path, std::uint32_t serial) {
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t at = 0;
    // 27 bytes is the fixed page header; the loop ends once less than a header remains.
    while (at + 27 <= bytes.size()) {
        unsigned char* page = bytes.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0) {
            throw std::runtime_error(path + ": no Ogg page where one should start");
        }
        // Byte 26 counts the lacing values that follow at 27, and their sum is the body size: two
        // values 255 and 10 give a page of 27 + 2 + 265 = 294 bytes.
        const std::size_t segments = page[26];
        if (at + 27 + segments > bytes.size()) {
            // A segment table that runs past the end stops the loop, and those trailing bytes are
            // written back unchanged.
            break;
        }
        std::size_t size = 27 + segments;
        for (std::size_t k = 0; k < segments; ++k) {
            size += page[27 + k];
        }
        if (at + size > bytes.size()) {
            throw std::runtime_error(path + ": cut-off Ogg page");
        }
        // The serial goes into bytes 14 to 17, low byte first, and the checksum field at 22 is
        // zeroed, because the CRC is taken over the page with that field zero.
        for (int k = 0; k < 4; ++k) {
            page[14 + k] = static_cast<unsigned char>(serial >> (8 * k));
            page[22 + k] = 0;
        }
        const std::uint32_t crc = oggCrc(page, size);
        for (int k = 0; k < 4; ++k) {
            page[22 + k] = static_cast<unsigned char>(crc >> (8 * k));
        }
        // The next page must begin exactly here, or the OggS check throws.
        at += size;
    }
    // The file is rewritten from the start only after every page has been patched in memory.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot rewrite " + path);
    }
}

}  // namespace

void writeWav(const std::string& path, const Stereo& audio) {
    writeWith(path, audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1.0);
}

void writeOgg(const std::string& path, const Stereo& audio, double quality) {
    writeWith(path, audio, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality);
    // This runs only after writeWith has closed the file, so the whole stream is on disk to patch.
    fixOggSerial(path, 0x514D0001U);
}

FileInfo readBack(const std::string& path, Stereo* audio) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    }
    FileInfo out{info.frames, info.channels, info.samplerate};
    constexpr std::size_t block = 4096;
    // The buffer holds a block of frames at the file's channel count, taken as at least 1.
    std::vector<float> buf(block * static_cast<std::size_t>(std::max(1, info.channels)));
    std::int64_t total = 0;
    if (audio != nullptr) {
        *audio = Stereo();
        audio->left.reserve(static_cast<std::size_t>(info.frames));
        audio->right.reserve(static_cast<std::size_t>(info.frames));
    }
    for (;;) {
        const sf_count_t got = sf_readf_float(file, buf.data(), static_cast<sf_count_t>(block));
        if (got <= 0) {
            break;
        }
        if (audio != nullptr) {
            for (sf_count_t i = 0; i < got; ++i) {
                const std::size_t c = static_cast<std::size_t>(info.channels);
                audio->left.push_back(buf[static_cast<std::size_t>(i) * c]);
                // A mono file's single channel fills both sides; beyond two channels, only the
                // first two are kept.
                audio->right.push_back(buf[static_cast<std::size_t>(i) * c + (c > 1 ? 1 : 0)]);
            }
        }
        total += got;
    }
    sf_close(file);
    // The file is already closed here, so a frame count that differs from the header's throws
    // without leaving the handle open.
    if (total != out.frames) {
        throw std::runtime_error(path + " decoded " + std::to_string(total) + " of " +
                                 std::to_string(out.frames) + " frames");
    }
    return out;
}

}  // namespace qm::resgen
