// What the game's pictures and effects hold, for the core and the headless
// backend, with none of SDL's types: each file is decoded whole, so a broken
// one fails here as it does in the game. A file may be anything a modder or a
// damaged disk gives, so a picture's size and an effect's length are read from
// the header and checked before anything is decoded. Every failure is a
// ResourceError naming the file. The decoded forms themselves are in
// Decoding.h.
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

namespace qm::platform {

struct PictureSize {
    Int width = 0;
    Int height = 0;
};

// The largest picture the game takes. Its largest sheets are 7520 px wide
// and 6400x480 (3 million pixels); a larger one would only take memory.
constexpr int MaxPictureSide = 16384;
constexpr Int MaxPicturePixels = Int{1} << 24;

// The most scans a JPEG may hold (as many as libjpeg-turbo's own limit): a
// progressive encoder writes about ten, and each costs the decoder a pass
// over the whole picture.
constexpr std::size_t MaxJpegScans = 500;

// Refuses, without decoding, what is no PNG or JPEG picture the game can
// take: an empty file, another format, a size past the limits, a CMYK JPEG,
// a file cut short before its end marker (what follows that is no part of
// the picture), a PNG whose critical chunk fails its checksum, a JPEG of
// more scans than MaxJpegScans. Returns the size its header gives.
PictureSize checkPicture(const std::string& path, const std::vector<unsigned char>& bytes);
// Whether the bytes start as a PNG file does.
bool isPng(const std::vector<unsigned char>& bytes);
// The size a picture's header gives, with no other check (a PNG's header
// alone will do).
PictureSize headerSize(const std::string& path, const std::vector<unsigned char>& bytes);

// The size of the PNG or JPEG picture at `path`.
PictureSize pictureSize(const std::string& path);

// The longest effect the game takes (its own last three seconds at most).
constexpr double MaxWavSeconds = 60.0;
// The most an effect's samples may take decoded, at the file's own rate and
// sample size (before they are converted to the mixer's): room for a minute
// of stereo at 96 kHz in 32 bits, and a bound on what one effect costs to load.
constexpr Int MaxEffectDecodedBytes = Int{64} << 20;

// Refuses, without decoding, an empty WAV file, one with more than one format
// chunk, one whose data chunk is cut short, and an effect longer or larger
// decoded than the game takes.
void checkWav(const std::string& path, const std::vector<unsigned char>& bytes);
// Refuses an effect of this length and decoded size past the limits above:
// before decoding, from the header's figures; after, from the samples.
void checkEffectSize(const std::string& path, double seconds, double decodedBytes);

// A WAV effect of 64-bit float samples as a 32-bit float one, which the
// decoder takes; empty for any other file.
std::vector<unsigned char> wavAsFloat32(const std::vector<unsigned char>& bytes);

}  // namespace qm::platform
