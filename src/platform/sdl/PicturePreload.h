// Pictures decoded ahead, in the background, before the game asks for them:
// while the opening plays, the pictures of the title and the runs after it
// are read, decoded and looked over, so that asking for one only uploads it.
// The workers run at low priority, so the game's own threads keep the
// processors they need. A picture the game asks for before a worker has
// finished it is left to the one asking, who never waits for a worker (on a
// busy machine a low-priority thread may not run for a long while); a
// worker's failure is nobody's (the one asking decodes the file again and
// reports its own error). The picture cache owns the preload.
#pragma once

#include "platform/sdl/SdlPicture.h"

#include <SDL_thread.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::platform {

class PicturePreload {
public:
    // How a worker decodes one picture; it throws when the file is bad.
    using Decode = std::function<DecodedPicture(const std::string& path)>;

    // Starts `workers` threads on `paths`, in their order. They wait while
    // the pictures decoded and not yet taken hold `budget` bytes or more.
    PicturePreload(std::vector<std::string> paths, int workers, std::size_t budget,
                   Decode decode = decodeFile);
    // The workers finish the picture in hand; the rest is dropped.
    ~PicturePreload();
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    // The pictures of the resource folder `folder` ("res", as the game names
    // its files) and the folders under it, named as the game names them
    // ("res/neko/body.png"), leaving out those too large to keep (PNGs of at
    // least `streamedPixels` pixels, which are streamed).
    static std::vector<std::string> picturesIn(const std::string& folder,
                                               std::uint64_t streamedPixels);

    // The picture decoded ahead for `path`; none when it is not on the list,
    // was not finished (nor will be now: a worker that has it in hand drops
    // it) or failed.
    std::optional<DecodedPicture> take(const std::string& path);

    // Waits until no picture is left for the workers to start or finish
    // (unless the budget holds them back).
    void settle();

private:
    enum class State { Waiting, InHand, Ready, Done };
    struct Entry {
        State state = State::Waiting;
        std::optional<DecodedPicture> decoded;
    };
    void work();
    static DecodedPicture decodeFile(const std::string& path);

    Decode decode_;
    std::vector<std::string> order_;
    std::size_t next_ = 0;  // the first entry of order_ a worker may still start
    std::unordered_map<std::string, Entry> entries_;
    std::size_t budget_;
    std::size_t held_ = 0;  // bytes of the pictures decoded and not yet taken
    std::mutex lock_;
    std::condition_variable finished_;  // a picture was decoded
    std::condition_variable taken_;     // a picture was taken, or the workers are to stop
    bool stopping_ = false;
    // SDL's own threads: they give back what SDL keeps per thread (its error
    // text) when they end.
    std::vector<SDL_Thread*> workers_;
};

}  // namespace qm::platform
