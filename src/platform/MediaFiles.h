// Decoding the game's pictures and effects from res/, shared by both backends.
// Every failure is a ResourceError naming the file. A file may be anything a
// modder or a damaged disk gives, so a picture's size and an effect's length
// are read from the header and checked before anything is decoded.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

#include <memory>

namespace qm::platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The largest picture the game takes. Its largest sheets are 7520 px wide
// and 6400x480 (3 million pixels); a larger one would only take memory.
constexpr int MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = std::int64_t{1} << 24;

// Refuses, without decoding, what is no PNG or JPEG picture the game can
// take: an empty file, another format, a size past the limits, a CMYK JPEG.
void checkPicture(const std::string& path, const std::vector<unsigned char>& bytes);

// A PNG or JPEG picture as an SDL surface (needs no video subsystem).
SurfacePtr loadPicture(const std::string& path);
// The same from the file's bytes already read; `path` only names the file in
// errors. Safe to call from any thread.
SurfacePtr decodePicture(const std::string& path, const std::vector<unsigned char>& bytes);

// The longest effect the game takes (its own last three seconds at most).
constexpr double MaxWavSeconds = 60.0;

// A WAV effect: its PCM bytes in the file's own format.
struct WavData {
    SDL_AudioSpec spec{};
    std::vector<std::uint8_t> pcm;
    double lengthSeconds() const;
};
WavData loadWav(const std::string& path);
// The same from bytes already read; `path` only names the file in errors.
// 64-bit float samples are taken as 32-bit float ones.
WavData decodeWav(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace qm::platform
