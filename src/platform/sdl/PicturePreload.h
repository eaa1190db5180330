// Pictures decoded ahead, in the background, before the game asks for them:
// while the opening plays, the pictures of the title and the runs after it
// are read, decoded and looked over, so that asking for one only uploads it.
// They are decoded as the work queue's tasks ahead of time, a few at once,
// at low priority, so the game's own threads keep the processors they need.
// A picture the game asks for before a worker has finished it is left to the
// one asking, who never waits for a worker (on a busy machine a low-priority
// thread may not run for a long while); a worker's failure is nobody's (the
// one asking decodes the file again and reports its own error). The picture
// cache owns the preload.
#pragma once

#include "platform/WorkQueue.h"
#include "platform/sdl/SdlPicture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::platform {

class PicturePreload {
public:
    // How a worker decodes one picture; it throws when the file is bad.
    using Decode = std::function<DecodedPicture(const std::string& path)>;

    // Decodes `paths` in their order on `queue`, at most `parallel` at once,
    // holding back while the pictures decoded and not yet taken hold `budget`
    // bytes or more. The queue outlives the preload.
    PicturePreload(std::vector<std::string> paths, WorkQueue& queue, int parallel,
                   std::size_t budget, Decode decode = decodeFile);
    // Cancels the pictures not started; one in hand is not waited for (it is
    // dropped when its decode ends).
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

    // Waits until no picture is left to start or finish (unless the budget
    // holds them back).
    void settle();

private:
    struct Shared;
    static DecodedPicture decodeFile(const std::string& path);

    // Shared with the tasks on the queue, which may end after the preload.
    std::shared_ptr<Shared> shared_;
};

}  // namespace qm::platform
