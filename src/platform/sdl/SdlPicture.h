// One decoded picture as a texture of the renderer, shared by every holder:
// the picture cache and each texture made from its path. A translucent
// picture knows which of its pixels show, so a draw can be cut down to them.
#pragma once

#include "platform/decoding/Decoding.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::platform {

struct SdlPicture {
    std::string path;
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;  // null while a streamed picture is not resident
    bool opaque = false;             // no pixel with alpha below 255: drawn without blending
    int scaleMode = -1;              // the texture's scale mode as last set
    std::weak_ptr<int> alive;        // the renderer's life: textures go only while it lives
    // Translucent pictures: one bit per pixel, set where alpha is above 0, and
    // the visible bounds of each source rectangle drawn so far.
    std::vector<std::uint64_t> visible;
    int visibleStride = 0;  // words per row
    std::unordered_map<std::uint64_t, SDL_Rect> bounds;
    // Streamed pictures: the file's bytes and a decode under way, if any
    // (shared with the cache, which sees it out when the picture goes first).
    bool streamed = false;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    std::shared_ptr<std::future<SurfacePtr>> decoding;
    // A copy at twice the size kept by DoubledPictures (null when none), the
    // frame it was last drawn in, and the last frame that wanted one.
    SDL_Texture* doubled = nullptr;
    std::uint64_t doubledUsed = 0;
    std::uint64_t doubledWanted = 0;

    ~SdlPicture();

    // Marks the pixels with any alpha, for trimming draws to what they show.
    void markVisible(SDL_Surface* surface);
    bool seen(int x, int y) const {
        return (visible[static_cast<std::size_t>(y * visibleStride + x / 64)] >> (x % 64) & 1U) !=
               0;
    }
    // The smallest rectangle inside `area` holding every visible pixel of it
    // (empty when there is none), worked out once per rectangle.
    const SDL_Rect& visibleBounds(const SDL_Rect& area);
    void dropTexture();
    void dropDoubled();
    // Copies the source rectangle onto the destination with the texture's
    // modes as set: cut to the picture (a source reaching past it draws only
    // the part inside, where that part belongs), cut down to its visible
    // pixels where that puts the very same pixels on screen (nearest sampling
    // only), drawn from `twice` (the picture at twice its size, asked for
    // only then) where it shows at exactly twice its size and nothing is
    // lost, and split at whole source pixels where the source rectangle is
    // fractional.
    void copy(SDL_Renderer* renderer, double dstX, double dstY, double dstW, double dstH,
              double srcX, double srcY, double srcW, double srcH, bool nearest,
              const std::function<SDL_Texture*()>& twice = {});
};

// A picture decoded and looked over but not yet uploaded: all of it but its
// texture, and its pixels in the texture's own format (ARGB8888), so the
// upload is a plain copy. Made on any thread.
struct DecodedPicture {
    std::shared_ptr<SdlPicture> picture;
    SurfacePtr pixels;
};
// Throws a ResourceError naming `path`.
DecodedPicture decodeForUpload(const std::string& path, const std::vector<unsigned char>& bytes);
// The picture's pixels in ARGB8888: the surface itself when it is in that
// format already. Throws a ResourceError naming `path`.
SurfacePtr inTextureFormat(const std::string& path, SurfacePtr decoded);
// Whether any pixel has alpha below 255.
bool hasTranslucentPixel(SDL_Surface* surface);

}  // namespace qm::platform
