#include "platform/sdl/WavSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm::platform {

namespace {

// The most the conversion of one effect to the mixer's format may take at
// once: an effect's decoded samples are bounded, but widening them to float
// stereo and raising their rate multiplies them.
constexpr std::size_t MaxConversionBytes = std::size_t{256} << 20;

}  // namespace

WavSource::WavSource(const std::string& path, const WavData& wav, int rate) : rate_(rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.spec.format, wav.spec.channels, wav.spec.freq, AUDIO_S16SYS, 2,
                          rate) < 0) {
        throw ResourceError(path, std::string("unsupported WAV format: ") + SDL_GetError());
    }
    if (wav.pcm.empty()) return;  // an effect with no samples plays as silence
    // The conversion works in place in a buffer len_mult times the samples.
    const auto grows = static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (wav.pcm.size() > MaxConversionBytes / grows) {
        throw ResourceError(path,
                            "converting the effect would take " +
                                std::to_string(std::lround(static_cast<double>(wav.pcm.size()) *
                                                           static_cast<double>(grows) / 1e6)) +
                                " MB; the game takes at most " +
                                std::to_string(MaxConversionBytes / 1000000) + " MB");
    }
    std::vector<std::uint8_t> buffer(wav.pcm.size() * grows + 16);
    std::memcpy(buffer.data(), wav.pcm.data(), wav.pcm.size());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.pcm.size());
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        throw ResourceError(path, std::string("cannot convert WAV: ") + SDL_GetError());
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : wav.pcm.size();
    samples_.resize(bytes / 4 * 2);
    std::memcpy(samples_.data(), buffer.data(), samples_.size() * 2);
}

bool WavSource::frame(std::int64_t index, std::int16_t& left, std::int16_t& right) {
    if (index < 0 || index >= totalFrames()) return false;
    const auto i = static_cast<std::size_t>(index) * 2;
    left = samples_[i];
    right = samples_[i + 1];
    return true;
}

}  // namespace qm::platform
