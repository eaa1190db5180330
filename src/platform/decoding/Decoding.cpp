#include "platform/decoding/Decoding.h"

#include "platform/decoding/MediaFiles.h"

#include <SDL_image.h>

namespace qm::platform {

SurfacePtr loadPicture(const std::string& path) { return decodePicture(path, readResource(path)); }

SurfacePtr decodePicture(const std::string& path, const std::vector<unsigned char>& bytes) {
    checkPicture(path, bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw ResourceError(path, SDL_GetError());
    SDL_Surface* surface = isPng(bytes) ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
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
    checkWav(path, bytes);
    const std::vector<unsigned char> converted = wavAsFloat32(bytes);
    const std::vector<unsigned char>& given = converted.empty() ? bytes : converted;
    // By default a WAV whose data ends early plays what there is; a resource
    // cut short is a broken file, and the game says so.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* rw = SDL_RWFromConstMem(given.data(), static_cast<int>(given.size()));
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
