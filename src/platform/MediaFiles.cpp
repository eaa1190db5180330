#include "platform/MediaFiles.h"

#include <SDL_image.h>

namespace qm::platform {

namespace {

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

}  // namespace

SurfacePtr loadPicture(const std::string& path) { return decodePicture(path, readResource(path)); }

SurfacePtr decodePicture(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (jpegCutShort(bytes)) throw ResourceError(path, "the picture is cut short");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw ResourceError(path, SDL_GetError());
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr)
        throw ResourceError(path, std::string("cannot decode picture: ") + IMG_GetError());
    return SurfacePtr(surface);
}

double WavData::lengthSeconds() const {
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) return 0.0;
    return static_cast<double>(pcm.size() / static_cast<std::size_t>(frameBytes)) / spec.freq;
}

WavData loadWav(const std::string& path) { return decodeWav(path, readResource(path)); }

WavData decodeWav(const std::string& path, const std::vector<unsigned char>& bytes) {
    // By default a WAV whose data ends early plays what there is; a resource
    // cut short is a broken file, and the game says so.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw ResourceError(path, SDL_GetError());
    WavData wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV_RW(rw, 1, &wav.spec, &buf, &len) == nullptr) {
        throw ResourceError(path, std::string("cannot decode WAV: ") + SDL_GetError());
    }
    wav.pcm.assign(buf, buf + len);
    SDL_FreeWAV(buf);
    return wav;
}

}  // namespace qm::platform
