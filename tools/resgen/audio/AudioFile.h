// Writing and reading back the generated sound files (WAV effects, Ogg Vorbis
// tunes) through libsndfile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::resgen {

constexpr int SampleRate = 44100;

// Stereo audio as two channels of real samples in [-1, 1].
struct Stereo {
    std::vector<double> left;
    std::vector<double> right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
    std::size_t frames() const { return left.size(); }
    void resize(std::size_t frames);
    // Mixes `other` in, starting at frame `at`, growing this buffer if needed.
    void mixIn(const Stereo& other, std::size_t at, double gain = 1.0);
    // Largest absolute sample of either channel.
    double peak() const;
};

// Writes 16-bit PCM WAV at 44.1 kHz. Throws std::runtime_error on failure.
void writeWav(const std::string& path, const Stereo& audio);
// Writes Ogg Vorbis at 44.1 kHz with the given quality (0 to 1).
void writeOgg(const std::string& path, const Stereo& audio, double quality);

// What a written file holds, as its decoder reports it.
struct FileInfo {
    std::int64_t frames = 0;
    int channels = 0;
    int rate = 0;
};
// Decodes the whole file (proving it decodable) and reports its shape; the
// decoded audio goes into `audio` when it is given.
FileInfo readBack(const std::string& path, Stereo* audio = nullptr);

}  // namespace qm::resgen
