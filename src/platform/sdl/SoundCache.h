// The game's sounds behind its sound handles, by path, for the life of the
// backend: a restart makes its sounds anew but reads and decodes no file
// again (the files never change while the game runs). An effect keeps its
// samples, converted once to the mixer's format and shared by every voice of
// it; a tune keeps its file's bytes and the decoders no voice holds any more,
// each ready to play again from its start. The backend owns the cache.
#pragma once

#include "platform/sdl/PcmSource.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::platform {

class SoundCache {
public:
    // Effects are converted to `rate`, the mixer's.
    explicit SoundCache(int rate);
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // Whether `path` was read before (a new voice of it reads no file).
    bool holds(const std::string& path) const;
    // A source for a new voice of `path`: WAV or Ogg Vorbis, told by its
    // bytes. Throws a ResourceError naming the file; nothing is kept then.
    std::unique_ptr<PcmSource> source(const std::string& path);

private:
    struct Tune;
    class SharedEffect;
    class LentTune;

    int rate_;
    std::unordered_map<std::string, std::shared_ptr<PcmSource>> effects_;
    std::unordered_map<std::string, std::shared_ptr<Tune>> tunes_;
};

}  // namespace qm::platform
