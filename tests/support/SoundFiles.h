// Small WAV and Ogg Vorbis files made by the tests themselves, in formats the
// game's own files never use (odd channel counts, 64-bit float, no samples).
// The Ogg ones are written with libsndfile: link it where this is included.
#pragma once

#include "support/TempPath.h"

#include <sndfile.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sound_files {

inline void put(std::vector<unsigned char>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void put(std::vector<unsigned char>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

// A WAV file of `format` (1 integer PCM, 3 float) with the given sample bytes.
inline std::vector<unsigned char> wav(unsigned format, unsigned channels, unsigned rate,
                                      unsigned bits, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    put(out, "RIFF");
    put(out, 36 + data.size(), 4);
    put(out, "WAVEfmt ");
    put(out, 16, 4);
    put(out, format, 2);
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * bits / 8, 4);
    put(out, channels * bits / 8, 2);
    put(out, bits, 2);
    put(out, "data");
    put(out, data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Float samples as a 32- or 64-bit float WAV.
inline std::vector<unsigned char> floatWav(unsigned channels, unsigned rate, unsigned bits,
                                           const std::vector<double>& samples) {
    std::vector<unsigned char> data;
    for (const double s : samples) {
        std::uint64_t raw = 0;
        if (bits == 64) {
            std::memcpy(&raw, &s, sizeof s);
        } else {
            const auto f = static_cast<float>(s);
            std::uint32_t narrow = 0;
            std::memcpy(&narrow, &f, sizeof f);
            raw = narrow;
        }
        put(data, raw, static_cast<int>(bits / 8));
    }
    return wav(3, channels, rate, bits, data);
}

// An Ogg Vorbis file of `frames` frames; `sample(channel, frame)` in -1..1.
inline std::vector<unsigned char> ogg(int rate, int channels, int frames,
                                      const std::function<float(int, int)>& sample) {
    const auto path =
        tempPath("made-" + std::to_string(rate) + "-" + std::to_string(channels) + ".ogg");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return {};
    std::vector<float> interleaved(static_cast<std::size_t>(frames) *
                                   static_cast<std::size_t>(channels));
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            interleaved[static_cast<std::size_t>(f * channels + c)] = sample(c, f);
    }
    sf_writef_float(file, interleaved.data(), frames);
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return bytes;
}

}  // namespace sound_files
