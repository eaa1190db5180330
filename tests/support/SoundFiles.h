// Small WAV and Ogg Vorbis files made by the tests themselves, in formats the
// game's own files never use (odd channel counts, 64-bit float, no samples).
// The Ogg ones are written with libsndfile: link it where this is included.
#pragma once

#include "platform/decoding/VorbisSetup.h"
#include "support/TempPath.h"

#include <ogg/ogg.h>
#include <sndfile.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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

// ---- Tunes whose setup header declares more codebooks ------------------------

inline void copyBits(oggpack_buffer& from, oggpack_buffer& to, long bits) {
    for (; bits > 0; bits -= 32) {
        const int n = static_cast<int>(std::min(bits, 32L));
        oggpack_write(&to, static_cast<unsigned long>(oggpack_read(&from, n)), n);
    }
}

inline int bitsFor(long v) {
    int n = 0;
    for (; v > 0; v >>= 1) ++n;
    return n;
}

// The setup packet with `books` codebooks added after its own: each of one
// dimension, no lookup and `entries` entries whose codewords fill the tree
// exactly, as the decoder wants (lengths L - 1 and L, 2^(L-1) < entries <= 2^L).
inline std::vector<unsigned char> setupWithBooks(const std::vector<unsigned char>& setup, int books,
                                                 long entries) {
    const auto size = static_cast<long>(setup.size());
    const long end = qm::platform::readCodebooks(setup.data(), size).endBit;
    oggpack_buffer in;
    oggpack_readinit(&in, const_cast<unsigned char*>(setup.data()), static_cast<int>(size));
    oggpack_buffer out;
    oggpack_writeinit(&out);
    copyBits(in, out, 7 * 8);
    oggpack_write(&out, static_cast<unsigned long>(oggpack_read(&in, 8) + books), 8);
    copyBits(in, out, end - 8 * 8);
    const int length = bitsFor(entries - 1);
    const long shorter = (1L << length) - entries;
    for (int i = 0; i < books; ++i) {
        oggpack_write(&out, 0x564342, 24);
        oggpack_write(&out, 1, 16);
        oggpack_write(&out, static_cast<unsigned long>(entries), 24);
        oggpack_write(&out, 1, 1);  // lengths in runs, from the shortest
        oggpack_write(&out, static_cast<unsigned long>(length - 2), 5);
        oggpack_write(&out, static_cast<unsigned long>(shorter), bitsFor(entries));
        oggpack_write(&out, static_cast<unsigned long>(entries - shorter),
                      bitsFor(entries - shorter));
        oggpack_write(&out, 0, 4);  // no lookup
    }
    copyBits(in, out, size * 8 - end);
    std::vector<unsigned char> packet(oggpack_get_buffer(&out),
                                      oggpack_get_buffer(&out) + oggpack_bytes(&out));
    oggpack_writeclear(&out);
    return packet;
}

inline void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// A one-link tune (as ogg() makes) with `books` codebooks of `entries` entries
// added to its setup header; its audio pages follow, renumbered.
inline std::vector<unsigned char> withExtraCodebooks(std::vector<unsigned char> tune, int books,
                                                     long entries) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(tune.size())), tune.data(), tune.size());
    ogg_sync_wrote(&sync, static_cast<long>(tune.size()));
    ogg_page page;
    ogg_stream_state in{};
    ogg_stream_state out{};
    std::vector<std::vector<unsigned char>> headers;
    std::vector<unsigned char> file;
    long pages = 0;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (headers.size() == 3) {  // audio: renumbered after the new header pages
            const long number = ogg_page_pageno(&page) - pages;
            std::vector<unsigned char> header(page.header, page.header + page.header_len);
            for (std::size_t i = 0; i < 4; ++i)
                header[18 + i] = static_cast<unsigned char>(number >> (8 * i));
            page.header = header.data();
            ogg_page_checksum_set(&page);
            appendPage(file, page);
            continue;
        }
        if (ogg_page_bos(&page)) {
            ogg_stream_init(&in, ogg_page_serialno(&page));
            ogg_stream_init(&out, ogg_page_serialno(&page));
        }
        ogg_stream_pagein(&in, &page);
        ++pages;
        for (ogg_packet p; headers.size() < 3 && ogg_stream_packetout(&in, &p) == 1;) {
            headers.emplace_back(p.packet, p.packet + p.bytes);
            if (headers.size() == 3) headers[2] = setupWithBooks(headers[2], books, entries);
            ogg_packet copy = p;
            copy.packet = headers.back().data();
            copy.bytes = static_cast<long>(headers.back().size());
            ogg_stream_packetin(&out, &copy);
            if (headers.size() == 1 || headers.size() == 3) {
                while (ogg_stream_flush(&out, &page) != 0) {
                    appendPage(file, page);
                    --pages;
                }
            }
        }
    }
    ogg_stream_clear(&in);
    ogg_stream_clear(&out);
    ogg_sync_clear(&sync);
    return file;
}

}  // namespace sound_files
