// The pictures of one renderer, by path: each decoded and uploaded once for
// the life of the renderer and shared by all its holders (the files never
// change while the game runs). Very large pictures (the opening's strips) are
// not kept: they hold their file's bytes, are decoded when first drawn (the
// next one ahead in the background) and drop their pixels once a later one is
// drawn. While they play, the other pictures of their folder are decoded
// ahead in the background. The background work runs on the backend's work
// queue. The backend owns the cache.
#pragma once

#include "platform/WorkQueue.h"
#include "platform/sdl/DoubledPictures.h"
#include "platform/sdl/PicturePreload.h"
#include "platform/sdl/SdlPicture.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::platform {

class PictureCache {
public:
    // What all the pictures held at once may take: those kept, decoded, and
    // the files of the streamed ones (of which only the one drawn is held
    // decoded). The game's own take 36 MB, so a modder has room for
    // art of twice the detail and more; a picture that would pass it is
    // refused by name, so no set of files, each within the limits of one
    // picture, can take the game past its memory.
    static constexpr std::size_t PictureBudget = std::size_t{256} << 20;

    // Pictures hold `alive` and free their textures only while it lives.
    // Decoding ahead runs on `work`, which outlives the cache.
    PictureCache(std::weak_ptr<int> alive, WorkQueue& work);

    // The renderer the textures are made for (set once it exists).
    void useRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    // The picture made before from `path`, or null. Streamed ones are not kept.
    std::shared_ptr<SdlPicture> find(const std::string& path) const;
    // Reads `path` and makes its picture: decoded and uploaded, or, when very
    // large, ready to stream. Throws a ResourceError naming the file.
    std::shared_ptr<SdlPicture> load(const std::string& path);
    // A streamed picture about to be drawn: decoded (or its decode waited
    // for) and uploaded; the ones before it in the series drop their pixels,
    // and the next one starts decoding in the background.
    void makeResident(SdlPicture& picture);
    // Once every streamed picture is released (the opening is over), the
    // memory their pixels took goes back to the system.
    void forgetStreamed();
    // The picture at twice its size, for a plain draw at that size with the
    // software renderer, or null (see DoubledPictures).
    SDL_Texture* doubled(const std::shared_ptr<SdlPicture>& picture) {
        return doubled_.of(picture);
    }
    // The frame under way is out (see DoubledPictures::endFrame).
    void endFrame() { doubled_.endFrame(renderer_); }
    // Frees every texture, while the renderer still lives.
    void clear();

    // The bytes the pictures held take, counted as PictureBudget counts them.
    std::size_t bytesHeld() const;

private:
    // Throws a ResourceError naming `path` when `more` bytes would take the
    // pictures past PictureBudget.
    void checkBudget(const std::string& path, std::size_t more) const;
    std::shared_ptr<SdlPicture> stream(const std::string& path,
                                       std::shared_ptr<const std::vector<unsigned char>> bytes,
                                       int width, int height);
    std::shared_ptr<SdlPicture> upload(DecodedPicture decoded);
    void startDecoding(SdlPicture& picture);

    SDL_Renderer* renderer_ = nullptr;
    std::weak_ptr<int> alive_;
    WorkQueue& work_;
    std::unordered_map<std::string, std::shared_ptr<SdlPicture>> pictures_;
    // The streamed pictures, in the order they were made, and the decodes
    // under way for them, looked at until done.
    std::vector<std::weak_ptr<SdlPicture>> streamed_;
    std::vector<std::shared_ptr<std::future<SurfacePtr>>> decodes_;
    // From the first streamed picture on, the other pictures of its folder
    // decoded ahead, until the cache is cleared.
    std::unique_ptr<PicturePreload> preload_;
    DoubledPictures doubled_;
};

}  // namespace qm::platform
