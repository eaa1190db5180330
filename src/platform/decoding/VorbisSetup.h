// The codebooks an Ogg Vorbis file's setup headers declare, checked before
// the file reaches vorbisfile. The decoder sizes its tables from these
// declarations alone (a codebook may claim 16 million entries in a few bytes)
// and builds some of them on the stack, so a hostile tune could take
// gigabytes or crash the decoder; a real encoder's books are far smaller.
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

namespace qm::platform {

// The most entries one codebook may declare, and all codebooks of a file
// together (every link of a chained file keeps its own), and the most values
// their lookup tables may hold together (entries times dimensions).
constexpr Int MaxCodebookEntries = Int{1} << 16;
constexpr Int MaxSetupEntries = Int{1} << 20;
constexpr Int MaxSetupValues = Int{1} << 22;

// What the codebooks of one setup header declare, read up to the first book
// past MaxCodebookEntries.
struct SetupCodebooks {
    bool whole = false;  // every codebook read to its end
    Int books = 0;
    Int largest = 0;  // entries of the largest book
    Int entries = 0;
    Int values = 0;
    long endBit = 0;  // where the codebooks end in the packet
};

// The codebooks of a setup header packet (its bytes as Ogg delivers them).
SetupCodebooks readCodebooks(const unsigned char* packet, long bytes);

// Refuses a file whose Vorbis setup headers declare codebooks past the
// limits above, or that cannot be read to their end. Anything else is left
// to vorbisfile.
void checkVorbisSetup(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace qm::platform
