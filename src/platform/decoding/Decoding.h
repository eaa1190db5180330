// Decoding the game's pictures and effects from res/ into SDL's own forms:
// the SDL backend draws and mixes these, and the headless backend measures
// them, so both backends fail alike on a broken file. Each file is
// checked first by MediaFiles.h's header checks. Every failure is a
// ResourceError naming the file.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

#include <memory>

namespace qm::platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A PNG or JPEG picture as an SDL surface (needs no video subsystem).
SurfacePtr loadPicture(const std::string& path);
// The same from the file's bytes already read; `path` only names the file in
// errors. Safe to call from any thread.
SurfacePtr decodePicture(const std::string& path, const std::vector<unsigned char>& bytes);

// A WAV effect: its PCM bytes in the file's own format.
struct WavData {
    SDL_AudioSpec spec{};
    std::vector<std::uint8_t> pcm;
    std::int64_t frames() const;  // whole sample frames
    double lengthSeconds() const;
};
WavData loadWav(const std::string& path);
// The same from bytes already read; `path` only names the file in errors.
// 64-bit float samples are taken as 32-bit float ones.
WavData decodeWav(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace qm::platform
