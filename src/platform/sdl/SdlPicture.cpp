#include "platform/sdl/SdlPicture.h"

#include <algorithm>
#include <cmath>

namespace qm::platform {

namespace {

bool whole(double v) { return v == std::floor(v); }

// Cuts a source range [s, s + len) on one axis to the picture's [0, limit),
// and its destination [d, d + dlen) with it. False when nothing of it is inside.
bool clip(int limit, double& s, double& len, double& d, double& dlen) {
    const double from = std::max(s, 0.0);
    const double to = std::min(s + len, static_cast<double>(limit));
    if (!(to > from)) return false;
    if (from == s && to == s + len) return true;
    const double scale = dlen / len;
    d += (from - s) * scale;
    dlen = (to - from) * scale;
    s = from;
    len = to - from;
    return true;
}

// Whether a copy may be cut down to part of its source and still put the very
// same pixels on screen: nearest sampling (checked by the caller), whole
// destination coordinates inside the frame (so it is not clipped) and a scale
// of 1, 2 or 4 on each axis (the renderers step through the source in exact
// fixed-point steps only then).
bool trimmable(const SDL_Rect& src, double x, double y, double w, double h) {
    if (!whole(x) || !whole(y) || !whole(w) || !whole(h)) return false;
    if (x < 0 || y < 0 || x + w > static_cast<double>(ScreenWidth) ||
        y + h > static_cast<double>(ScreenHeight))
        return false;
    const auto exact = [](double dst, int source) {
        const double scale = dst / source;
        return scale == 1.0 || scale == 2.0 || scale == 4.0;
    };
    return exact(w, src.w) && exact(h, src.h);
}

// A run of whole source pixels and where it lands along one axis.
struct Span {
    int src;
    int srcLen;
    double dst;
    double dstLen;
};

// The source range [s, s + len) drawn onto [d, d + dlen), cut at whole source pixels.
std::vector<Span> splitSpan(double s, double len, double d, double dlen) {
    const double scale = dlen / len;
    const double end = s + len;
    const double first = std::ceil(s);
    const double last = std::floor(end);
    std::vector<Span> spans;
    if (first > last) {  // inside one source pixel
        spans.push_back({static_cast<int>(std::floor(s)), 1, d, dlen});
        return spans;
    }
    if (first > s) spans.push_back({static_cast<int>(first) - 1, 1, d, (first - s) * scale});
    if (last > first) {
        spans.push_back({static_cast<int>(first), static_cast<int>(last - first),
                         d + (first - s) * scale, (last - first) * scale});
    }
    if (end > last)
        spans.push_back({static_cast<int>(last), 1, d + (last - s) * scale, (end - last) * scale});
    return spans;
}

}  // namespace

bool hasTranslucentPixel(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0 && format->palette == nullptr) return false;
    if (format->BytesPerPixel == 4 && format->palette == nullptr) {
        // Read in place: most pictures are 32-bit with alpha already.
        const Uint32 mask = format->Amask;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] & mask) != mask) return true;
            }
        }
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return true;
    bool translucent = false;
    for (int y = 0; y < argb->h && !translucent; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                translucent = true;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return translucent;
}

SurfacePtr inTextureFormat(const std::string& path, SurfacePtr decoded) {
    if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        throw ResourceError(path, std::string("cannot convert the picture: ") + SDL_GetError());
    return argb;
}

DecodedPicture decodeForUpload(const std::string& path, const std::vector<unsigned char>& bytes) {
    DecodedPicture decoded{std::make_shared<SdlPicture>(),
                           inTextureFormat(path, decodePicture(path, bytes))};
    SdlPicture& p = *decoded.picture;
    SDL_Surface* pixels = decoded.pixels.get();
    p.path = path;
    p.width = pixels->w;
    p.height = pixels->h;
    p.opaque = !hasTranslucentPixel(pixels);
    if (!p.opaque && pixels->w <= 0xFFFF && pixels->h <= 0xFFFF) p.markVisible(pixels);
    return decoded;
}

SdlPicture::~SdlPicture() { dropTexture(); }

void SdlPicture::markVisible(SDL_Surface* surface) {
    SurfacePtr argb;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) return;  // not trimmed
        surface = argb.get();
    }
    visibleStride = (surface->w + 63) / 64;
    visible.assign(static_cast<std::size_t>(visibleStride) * static_cast<std::size_t>(surface->h),
                   0);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        std::uint64_t* bits = &visible[static_cast<std::size_t>(y * visibleStride)];
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0) bits[x / 64] |= std::uint64_t{1} << (x % 64);
        }
    }
}

const SDL_Rect& SdlPicture::visibleBounds(const SDL_Rect& area) {
    const auto key = static_cast<std::uint64_t>(area.x) << 48 |
                     static_cast<std::uint64_t>(area.y) << 32 |
                     static_cast<std::uint64_t>(area.w) << 16 | static_cast<std::uint64_t>(area.h);
    auto found = bounds.find(key);
    if (found != bounds.end()) return found->second;
    int x0 = area.x + area.w;
    int x1 = area.x - 1;
    int y0 = area.y + area.h;
    int y1 = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!seen(x, y)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const SDL_Rect b =
        x1 < x0 ? SDL_Rect{area.x, area.y, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return bounds.emplace(key, b).first->second;
}

void SdlPicture::dropTexture() {
    dropDoubled();
    if (texture != nullptr && !alive.expired()) SDL_DestroyTexture(texture);
    texture = nullptr;
    scaleMode = -1;
}

void SdlPicture::dropDoubled() {
    if (doubled != nullptr && !alive.expired()) SDL_DestroyTexture(doubled);
    doubled = nullptr;
}

void SdlPicture::copy(SDL_Renderer* renderer, double dstX, double dstY, double dstW, double dstH,
                      double srcX, double srcY, double srcW, double srcH, bool nearest,
                      const std::function<SDL_Texture*()>& twice) {
    // A cell past the edge of a picture smaller than its sheet (a modder's
    // picture) draws only what the picture holds, and reads nothing past it.
    if (!clip(width, srcX, srcW, dstX, dstW) || !clip(height, srcY, srcH, dstY, dstH)) return;
    if (whole(srcX) && whole(srcY) && whole(srcW) && whole(srcH)) {
        SDL_Rect src{static_cast<int>(srcX), static_cast<int>(srcY), static_cast<int>(srcW),
                     static_cast<int>(srcH)};
        SDL_FRect dst{static_cast<float>(dstX), static_cast<float>(dstY), static_cast<float>(dstW),
                      static_cast<float>(dstH)};
        if (nearest && trimmable(src, dstX, dstY, dstW, dstH)) {
            const int sx = static_cast<int>(dstW) / src.w;
            const int sy = static_cast<int>(dstH) / src.h;
            if (!visible.empty()) {
                // Only the visible part of the cell is drawn: blending a pixel
                // of alpha 0 changes nothing, and the fill is what costs.
                const SDL_Rect& b = visibleBounds(src);
                if (b.w == 0) return;
                dst = SDL_FRect{static_cast<float>(dstX + (b.x - src.x) * sx),
                                static_cast<float>(dstY + (b.y - src.y) * sy),
                                static_cast<float>(b.w * sx), static_cast<float>(b.h * sy)};
                src = b;
            }
            SDL_Texture* const large = sx == 2 && sy == 2 && twice ? twice() : nullptr;
            if (large != nullptr) {
                const SDL_Rect from{src.x * 2, src.y * 2, src.w * 2, src.h * 2};
                SDL_RenderCopyF(renderer, large, &from, &dst);
                return;
            }
        }
        SDL_RenderCopyF(renderer, texture, &src, &dst);
        return;
    }
    // A fractional source rectangle: split it, per axis, into whole source
    // pixels and the partial ones at its edges; a partial pixel is one colour,
    // so drawing it narrower is exact. (Renderers copy whole source pixels only,
    // and clipping a scaled copy rounds the source, so neither would do.)
    const auto xs = splitSpan(srcX, srcW, dstX, dstW);
    const auto ys = splitSpan(srcY, srcH, dstY, dstH);
    for (const Span& y : ys) {
        for (const Span& x : xs) {
            const SDL_Rect src{x.src, y.src, x.srcLen, y.srcLen};
            const SDL_FRect dst{static_cast<float>(x.dst), static_cast<float>(y.dst),
                                static_cast<float>(x.dstLen), static_cast<float>(y.dstLen)};
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        }
    }
}

}  // namespace qm::platform
