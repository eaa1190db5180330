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

std::int64_t WavData::frames() const {
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0) return 0;
    return static_cast<std::int64_t>(pcm.size() / static_cast<std::size_t>(frameBytes));
}

double WavData::lengthSeconds() const {
    if (spec.freq <= 0) return 0.0;
    return static_cast<double>(frames()) / spec.freq;
}

WavData loadWav(const std::string& path) { return decodeWav(path, readResource(path)); }

WavData decodeWav(const std::string& path, const std::vector<unsigned char>& bytes) {
    checkWav(path, bytes);
    const std::vector<unsigned char> converted = wavAsFloat32(bytes);
    const std::vector<unsigned char>& given = converted.empty() ? bytes : converted;
    // A data chunk cut short is refused above; what is left to drop is a
    // last sample frame the chunk holds only part of, as in a chunk of an odd
    // size, which is whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "dropframe");
    SDL_RWops* rw = SDL_RWFromConstMem(given.data(), static_cast<int>(given.size()));
    if (rw == nullptr) throw ResourceError(path, SDL_GetError());
    WavData wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV_RW(rw, 1, &wav.spec, &buf, &len) == nullptr) {
        throw ResourceError(path, std::string("cannot decode WAV: ") + SDL_GetError());
    }
    // The header's figures were checked; what the decoder made is checked too.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> held(buf, &SDL_FreeWAV);
    checkEffectSize(path, 0.0, static_cast<double>(len));
    wav.pcm.assign(buf, buf + len);
    checkEffectSize(path, wav.lengthSeconds(), static_cast<double>(len));
    return wav;
}

}  // namespace qm::platform
