#include "platform/decoding/VorbisSetup.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace qm::platform {

namespace {

constexpr long CodebookSync = 0x564342;

// The bits needed to write `v` (the Vorbis ilog).
int bitsFor(Int v) {
    int n = 0;
    for (; v > 0; v >>= 1) ++n;
    return n;
}

// The values of a lookup of type 1: the largest r with r^dim <= entries.
Int latticeValues(Int entries, Int dim) {
    if (entries <= 0 || dim <= 0) return 0;
    const auto fits = [&](Int r) {
        Int power = 1;
        for (Int i = 0; i < dim && power <= entries; ++i) power *= r;
        return power <= entries;
    };
    auto r = static_cast<Int>(
        std::floor(std::pow(static_cast<double>(entries), 1.0 / static_cast<double>(dim))));
    while (r > 1 && !fits(r)) --r;
    while (fits(r + 1)) ++r;
    return r;
}

// Whether the reads so far stayed inside the packet (a read past its end
// leaves the position past it).
bool inside(oggpack_buffer& b, long bytes) { return oggpack_bits(&b) <= Int{bytes} * 8; }

bool skipBits(oggpack_buffer& b, long bytes, Int bits) {
    if (bits > Int{bytes} * 8 - oggpack_bits(&b)) return false;
    oggpack_adv(&b, static_cast<int>(bits));
    return true;
}

// The codeword lengths: one per entry, or runs of entries by rising length.
bool skipLengths(oggpack_buffer& b, long bytes, long entries) {
    if (oggpack_read(&b, 1) == 0) {
        const bool sparse = oggpack_read(&b, 1) == 1;
        for (long i = 0; i < entries; ++i) {
            if (!sparse || oggpack_read(&b, 1) == 1) oggpack_read(&b, 5);
        }
        return inside(b, bytes);
    }
    long length = oggpack_read(&b, 5) + 1;
    for (long i = 0; i < entries; ++length) {
        const long run = oggpack_read(&b, bitsFor(entries - i));
        if (run < 0 || run > entries - i || length > 32) return false;
        i += run;
    }
    return true;
}

// One codebook, counted; false where it cannot be read or passes the limit
// of one book.
bool readBook(oggpack_buffer& b, long bytes, SetupCodebooks& c) {
    if (oggpack_read(&b, 24) != CodebookSync) return false;
    const long dim = oggpack_read(&b, 16);
    const long entries = oggpack_read(&b, 24);
    if (dim < 0 || entries < 0) return false;
    ++c.books;
    c.entries += entries;
    c.largest = std::max<Int>(c.largest, entries);
    if (entries > MaxCodebookEntries || !skipLengths(b, bytes, entries)) return false;
    const long lookup = oggpack_read(&b, 4);
    if (lookup == 0) return true;
    if (lookup != 1 && lookup != 2) return false;
    oggpack_read(&b, 32);  // the least value
    oggpack_read(&b, 32);  // the step between values
    const long valueBits = oggpack_read(&b, 4) + 1;
    oggpack_read(&b, 1);
    c.values += Int{entries} * dim;
    const Int stored = lookup == 1 ? latticeValues(entries, dim) : Int{entries} * dim;
    return c.values <= MaxSetupValues && skipBits(b, bytes, stored * valueBits);
}

bool isVorbisHeader(const ogg_packet& p, unsigned char type) {
    return p.bytes >= 7 && p.packet[0] == type && std::memcmp(p.packet + 1, "vorbis", 6) == 0;
}

// One logical stream whose headers are being gathered.
struct Headers {
    ogg_stream_state stream{};
    int packets = 0;
    explicit Headers(int serial) { ogg_stream_init(&stream, serial); }
    ~Headers() { ogg_stream_clear(&stream); }
    Headers(const Headers&) = delete;
    Headers& operator=(const Headers&) = delete;
};

// Vorbis streams whose setup header is still to come. Several may start side
// by side; a real file has one, or a few multiplexed with other kinds.
constexpr std::size_t MaxStreamsAtOnce = 16;

void checkSetup(const std::string& path, const ogg_packet& setup, SetupCodebooks& total) {
    const SetupCodebooks c = readCodebooks(setup.packet, setup.bytes);
    total.books += c.books;
    total.entries += c.entries;
    total.values += c.values;
    if (c.largest > MaxCodebookEntries) {
        throw ResourceError(path, "a codebook of the tune declares " + std::to_string(c.largest) +
                                      " entries; the game takes at most " +
                                      std::to_string(MaxCodebookEntries));
    }
    if (total.entries > MaxSetupEntries || total.values > MaxSetupValues) {
        throw ResourceError(path, "the tune's codebooks declare " + std::to_string(total.entries) +
                                      " entries and " + std::to_string(total.values) +
                                      " values; the game takes at most " +
                                      std::to_string(MaxSetupEntries) + " and " +
                                      std::to_string(MaxSetupValues));
    }
    if (!c.whole) throw ResourceError(path, "the tune's setup header is malformed");
}

// Gathers the packets of the page's stream; checks the setup header, the
// third packet, once it is whole. False once the stream needs no more pages.
bool takePage(const std::string& path, Headers& h, ogg_page& page, SetupCodebooks& total) {
    ogg_stream_pagein(&h.stream, &page);
    ogg_packet packet;
    for (int got; (got = ogg_stream_packetout(&h.stream, &packet)) != 0;) {
        if (got < 0) continue;  // a gap; vorbisfile will judge it
        ++h.packets;
        if (h.packets == 1 && !isVorbisHeader(packet, 1)) return false;
        if (h.packets == 3) {
            if (isVorbisHeader(packet, 5)) checkSetup(path, packet, total);
            return false;
        }
    }
    return true;
}

}  // namespace

SetupCodebooks readCodebooks(const unsigned char* packet, long bytes) {
    SetupCodebooks c;
    oggpack_buffer b;
    oggpack_readinit(&b, const_cast<unsigned char*>(packet), static_cast<int>(bytes));
    if (!skipBits(b, bytes, 7 * 8)) return c;
    const long count = oggpack_read(&b, 8) + 1;
    for (long i = 0; i < count; ++i) {
        if (!readBook(b, bytes, c)) return c;
    }
    c.whole = inside(b, bytes);
    c.endBit = oggpack_bits(&b);
    return c;
}

void checkVorbisSetup(const std::string& path, const std::vector<unsigned char>& bytes) {
    constexpr std::size_t Piece = 1 << 16;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    const std::unique_ptr<ogg_sync_state, int (*)(ogg_sync_state*)> cleared(&sync, ogg_sync_clear);
    std::map<int, std::unique_ptr<Headers>> gathering;
    SetupCodebooks total;
    ogg_page page;
    for (std::size_t fed = 0;;) {
        const int got = ogg_sync_pageout(&sync, &page);
        if (got == 0) {
            if (fed == bytes.size()) return;
            const std::size_t n = std::min(Piece, bytes.size() - fed);
            std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(n)), bytes.data() + fed, n);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            fed += n;
            continue;
        }
        if (got < 0) continue;
        const int serial = ogg_page_serialno(&page);
        if (ogg_page_bos(&page)) {
            if (gathering.size() >= MaxStreamsAtOnce)
                throw ResourceError(path, "too many streams side by side in the tune");
            gathering[serial] = std::make_unique<Headers>(serial);
        }
        const auto it = gathering.find(serial);
        if (it != gathering.end() && !takePage(path, *it->second, page, total)) gathering.erase(it);
    }
}

}  // namespace qm::platform
