#include "platform/sdl/PictureCache.h"

#include "platform/decoding/MediaFiles.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <utility>

namespace qm::platform {

namespace {

namespace fs = std::filesystem;

// Pictures of at least this many pixels (the opening's strips) are streamed.
constexpr std::uint64_t StreamedPixels = 2'000'000;
// Pictures decoded ahead at once, beside the game's own work and the
// opening's; they hold at most this much decoded ahead at a time.
constexpr int PreloadWorkers = 2;
constexpr std::size_t PreloadBudget = 40u << 20;

// A streamed picture decoded straight into the texture's own format, so the
// upload copies it once and no converted copy is made beside it.
SurfacePtr decodeStreamed(const std::string& path, const std::vector<unsigned char>& bytes) {
    return inTextureFormat(path, decodePicture(path, bytes));
}

std::size_t pixelBytes(Int width, Int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::string megabytes(std::size_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

bool decoding(const SdlPicture& picture) { return picture.decoding && picture.decoding->valid(); }

// What a decode in the background made; none when the queue dropped it
// unrun (it stopped, or had no thread to run it on).
SurfacePtr finished(std::future<SurfacePtr>& decode) {
    try {
        return decode.get();
    } catch (const std::future_error&) {
        return nullptr;
    }
}

}  // namespace

PictureCache::PictureCache(std::weak_ptr<int> alive, WorkQueue& work)
    : alive_(std::move(alive)), work_(work) {}

std::shared_ptr<SdlPicture> PictureCache::find(const std::string& path) const {
    auto found = pictures_.find(path);
    return found != pictures_.end() ? found->second : nullptr;
}

std::shared_ptr<SdlPicture> PictureCache::load(const std::string& path) {
    if (preload_) {
        if (std::optional<DecodedPicture> ready = preload_->take(path)) {
            const SdlPicture& p = *ready->picture;
            checkBudget(path, pixelBytes(p.width, p.height));
            return upload(std::move(*ready));
        }
    }
    auto bytes = std::make_shared<const std::vector<unsigned char>>(readResource(path));
    const PictureSize size = checkPicture(path, *bytes);
    if (isPng(*bytes) && static_cast<std::uint64_t>(size.width * size.height) >= StreamedPixels) {
        checkBudget(path, bytes->size());
        return stream(path, std::move(bytes), static_cast<int>(size.width),
                      static_cast<int>(size.height));
    }
    checkBudget(path, pixelBytes(size.width, size.height));
    return upload(decodeForUpload(path, *bytes));
}

std::size_t PictureCache::bytesHeld() const {
    std::size_t held = 0;
    for (const auto& [path, picture] : pictures_)
        held += pixelBytes(picture->width, picture->height);
    for (const auto& weak : streamed_) {
        if (const auto picture = weak.lock()) held += picture->bytes->size();
    }
    return held;
}

void PictureCache::checkBudget(const std::string& path, std::size_t more) const {
    const std::size_t held = bytesHeld();
    if (held + more <= PictureBudget) return;
    throw ResourceError(path, "the picture needs " + megabytes(more) + " beside the " +
                                  megabytes(held) + " the pictures loaded before it take; the " +
                                  "game holds at most " + megabytes(PictureBudget) +
                                  " of pictures in all");
}

std::shared_ptr<SdlPicture>
PictureCache::stream(const std::string& path,
                     std::shared_ptr<const std::vector<unsigned char>> bytes, int width,
                     int height) {
    auto picture = std::make_shared<SdlPicture>();
    picture->path = path;
    picture->width = width;
    picture->height = height;
    picture->alive = alive_;
    picture->streamed = true;
    picture->bytes = std::move(bytes);
    // The first of a series starts decoding at once, while the rest load.
    const bool busy = std::any_of(streamed_.begin(), streamed_.end(), [](const auto& weak) {
        const auto other = weak.lock();
        return other && (other->texture != nullptr || decoding(*other));
    });
    streamed_.push_back(picture);
    if (!busy) startDecoding(*picture);
    // A series of large pictures is an opening, which plays for a while: the
    // pictures of what follows it are decoded meanwhile, from the folder it
    // comes from when that is the game's own (named relative to it), from
    // the moment its first picture is.
    if (!preload_ && fs::path(path).is_relative() && fs::path(path).has_parent_path()) {
        preload_ = std::make_unique<PicturePreload>(
            PicturePreload::picturesIn(fs::path(path).begin()->string(), StreamedPixels), work_,
            PreloadWorkers, PreloadBudget);
    }
    return picture;
}

std::shared_ptr<SdlPicture> PictureCache::upload(DecodedPicture decoded) {
    std::shared_ptr<SdlPicture> picture = std::move(decoded.picture);
    picture->texture = SDL_CreateTextureFromSurface(renderer_, decoded.pixels.get());
    if (picture->texture == nullptr) {
        throw ResourceError(picture->path, std::string("cannot make a texture: ") + SDL_GetError());
    }
    picture->alive = alive_;
    pictures_.emplace(picture->path, picture);
    return picture;
}

// The decode is the cache's too: a picture released before its decode ends
// (the opening skipped) does not wait for it, and neither does the end of
// the game (the task holds the file's bytes itself).
void PictureCache::startDecoding(SdlPicture& picture) {
    picture.decoding = std::make_shared<std::future<SurfacePtr>>(
        work_.run(WorkQueue::Priority::Soon, [path = picture.path, data = picture.bytes] {
            return decodeStreamed(path, *data);
        }));
    decodes_.push_back(picture.decoding);
}

void PictureCache::makeResident(SdlPicture& picture) {
    if (picture.texture != nullptr) return;
    // The ones before it are done with: their pixels go before these come.
    std::shared_ptr<SdlPicture> following;
    bool before = true;
    for (const auto& weak : streamed_) {
        auto other = weak.lock();
        if (!other) continue;
        if (other.get() == &picture) {
            before = false;
        } else if (before) {
            other->dropTexture();
        } else {
            following = std::move(other);
            break;
        }
    }
    SurfacePtr decoded = decoding(picture) ? finished(*picture.decoding) : nullptr;
    if (!decoded) decoded = decodeStreamed(picture.path, *picture.bytes);
    picture.opaque = !hasTranslucentPixel(decoded.get());
    picture.texture = SDL_CreateTextureFromSurface(renderer_, decoded.get());
    if (picture.texture == nullptr) {
        throw ResourceError(picture.path, std::string("cannot make a texture: ") + SDL_GetError());
    }
    decoded.reset();
    if (following && following->texture == nullptr && !decoding(*following))
        startDecoding(*following);
}

void PictureCache::forgetStreamed() {
    const std::size_t dropped = std::erase_if(decodes_, [](const auto& decode) {
        return !decode->valid() ||
               decode->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (streamed_.empty()) {
        // A decode that outlived its picture has just let its pixels go.
        if (dropped > 0) malloc_trim(0);
        return;
    }
    if (std::any_of(streamed_.begin(), streamed_.end(),
                    [](const auto& weak) { return !weak.expired(); }))
        return;
    streamed_.clear();
    malloc_trim(0);
}

void PictureCache::clear() {
    preload_.reset();
    decodes_.clear();
    pictures_.clear();
    for (auto& weak : streamed_) {
        if (auto picture = weak.lock()) picture->dropTexture();
    }
}

}  // namespace qm::platform
