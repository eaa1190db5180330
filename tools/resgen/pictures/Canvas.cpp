/*
 * Wraps one Cairo ARGB32 image surface and its drawing context, owned together by each Canvas and
 * handed over on move. Cairo stores pixels premultiplied, so get and set convert to and from
 * straight Argb. Every direct write through row is bracketed by flush before and markDirty after,
 * which keeps raw access in step with Cairo's own painting in translucent fill, draw and
 * drawScaled. loadPng and loadJpeg build a Canvas from files, and savePng and saveJpeg write one
 * out.
 */
#include "pictures/Canvas.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qm::resgen {

namespace {

// Pulls the byte at the given shift: 24 alpha, 16 red, 8 green, 0 blue.
int channel(Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Cairo keeps premultiplied pixels.
std::uint32_t premultiply(Argb c) {
    // Scales each colour byte by alpha with rounding: 0x80FF0000 becomes 0x80800000, since (255 *
    // 128 + 127) / 255 = 128.
    const int a = channel(c, 24);
    auto p = [a](int v) { return static_cast<std::uint32_t>((v * a + 127) / 255); };
    return (static_cast<std::uint32_t>(a) << 24) | (p(channel(c, 16)) << 16) |
           (p(channel(c, 8)) << 8) | p(channel(c, 0));
}

Argb unpremultiply(std::uint32_t p) {
    const int a = channel(p, 24);
    // A fully transparent pixel has no colour left, so it comes back as 0. Otherwise rounding and
    // the clamp at 255 undo premultiply, taking 0x80800000 back to 0x80FF0000.
    if (a == 0) return 0;
    auto u = [a](int v) { return static_cast<Argb>(std::min(255, (v * 255 + a / 2) / a)); };
    return (static_cast<Argb>(a) << 24) | (u(channel(p, 16)) << 16) | (u(channel(p, 8)) << 8) |
           u(channel(p, 0));
}

}  // namespace

Argb mix(Argb a, Argb b, double t) {
    // t is clamped to the end colours. Between them each byte, alpha included, is interpolated and
    // rounded, so black and white at 0.5 give 0xFF808080.
    if (t <= 0) return a;
    if (t >= 1) return b;
    Argb out = 0;
    for (int s = 0; s < 32; s += 8) {
        const double v = channel(a, s) + (channel(b, s) - channel(a, s)) * t;
        out |= static_cast<Argb>(static_cast<int>(v + 0.5)) << s;
    }
    return out;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // A surface Cairo could not make throws here; with antialiasing off, Cairo paints shape edges
    // as whole pixels.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a picture of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // Nulling the source's handles leaves its destructor nothing to free.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // Swapping hands this canvas's old surface and context to other, which frees them when it
        // is destroyed.
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(surface_, other.surface_);
        std::swap(cr_, other.cr_);
    }
    return *this;
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

void Canvas::setSource(Argb c) const {
    cairo_set_source_rgba(cr_, channel(c, 16) / 255.0, channel(c, 8) / 255.0, channel(c, 0) / 255.0,
                          channel(c, 24) / 255.0);
}

void Canvas::flush() const { cairo_surface_flush(surface_); }
void Canvas::markDirty() const { cairo_surface_mark_dirty(surface_); }

std::uint32_t* Canvas::row(int y) const {
    auto* data = cairo_image_surface_get_data(surface_);
    // Rows lie stride bytes apart, which may exceed 4 * width. Callers flush before touching the
    // data and mark it dirty after writing.
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                       cairo_image_surface_get_stride(surface_));
}

void Canvas::fill(int x, int y, int w, int h, Argb c) {
    if ((c >> 24) != 0xFF) {  // translucent: laid over what is there
        cairo_save(cr_);
        cairo_rectangle(cr_, x, y, w, h);
        setSource(c);
        cairo_fill(cr_);
        cairo_restore(cr_);
        return;
    }
    // An opaque colour replaces pixels outright, so it is written straight into memory with rows
    // and columns clipped to the canvas: fill(-2, 0, 5, 1) sets x 0 to 2 of row 0.
    flush();
    const std::uint32_t p = premultiply(c);
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j) {
        std::uint32_t* r = row(j);
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) r[i] = p;
    }
    markDirty();
}

void Canvas::frame(int x, int y, int w, int h, Argb c) {
    // The four one-pixel strips run along the box's edges, the last row and column being y+h-1 and
    // x+w-1.
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    fill(x, y, 1, h, c);
    fill(x + w - 1, y, 1, h, c);
}

void Canvas::set(int x, int y, Argb c) {
    // Off-canvas writes are ignored, and the pixel is replaced rather than blended.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    flush();
    row(y)[x] = premultiply(c);
    markDirty();
}

void Canvas::blend(int x, int y, Argb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const Argb under = get(x, y);
    const int a = channel(c, 24);
    const int ua = channel(under, 24);
    // Straight-alpha over in integers: 0x80FFFFFF over opaque black gives oa = 128 + 255 * 127 /
    // 255 = 255 and each channel 255 * 128 / 255 = 128, so 0xFF808080. Two fully transparent
    // pixels leave the pixel untouched.
    const int oa = a + ua * (255 - a) / 255;
    if (oa == 0) return;
    Argb out = static_cast<Argb>(oa) << 24;
    for (int s = 0; s < 24; s += 8) {
        const int v = (channel(c, s) * a + channel(under, s) * ua * (255 - a) / 255) / oa;
        out |= static_cast<Argb>(std::min(255, v)) << s;
    }
    set(x, y, out);
}

Argb Canvas::get(int x, int y) const {
    // Off-canvas reads give 0; flush makes pending Cairo drawing visible before the raw read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    flush();
    return unpremultiply(row(y)[x]);
}

void Canvas::outline(Argb c, bool diagonals, int x, int y, int w, int h) {
    flush();
    // Rim pixels are collected first and painted afterwards, so a pixel painted in this call never
    // counts as solid for its neighbours. Only fully transparent pixels inside the box become rim,
    // solid means alpha at least 0x80, and a neighbour outside the box is never solid.
    std::vector<std::pair<int, int>> rim;
    auto solid = [&](int i, int j) {
        if (i < x || j < y || i >= x + w || j >= y + h) return false;
        return channel(get(i, j), 24) >= 0x80;
    };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (channel(get(i, j), 24) != 0) continue;
            bool touch = solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1);
            if (diagonals)
                touch = touch || solid(i - 1, j - 1) || solid(i + 1, j - 1) ||
                        solid(i - 1, j + 1) || solid(i + 1, j + 1);
            if (touch) rim.emplace_back(i, j);
        }
    for (auto [i, j] : rim) set(i, j, c);
}

void Canvas::draw(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy) {
    cairo_save(cr_);
    // The clip limits painting to the sw x sh box, and the offset puts source (sx, sy) at (dx,
    // dy). Painting uses the context's operator, which defaults to over, so translucent source
    // pixels blend.
    cairo_rectangle(cr_, dx, dy, sw, sh);
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, src.surface_, dx - sx, dy - sy);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::drawScaled(const Canvas& src, int dx, int dy, int scale) {
    cairo_save(cr_);
    cairo_translate(cr_, dx, dy);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, src.surface_, 0, 0);
    // Nearest filtering keeps pixels as sharp blocks: at scale 2, source pixel (3, 4) covers the
    // 2x2 block from (dx+6, dy+8).
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::savePng(const std::string& path) const {
    flush();
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Canvas::saveJpeg(const std::string& path, int quality) const {
    flush();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // jpeg_set_defaults resets quality and sampling, so those settings must follow it; TRUE forces
    // baseline-compatible quantisation tables.
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour (4:4:4): pixel art has one-pixel colour detail that the default
    // halved chroma would smear into its neighbours.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> line(static_cast<std::size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* r = row(y);  // premultiplied = flattened on black
        for (int x = 0; x < width_; ++x) {
            line[3 * x] = static_cast<unsigned char>(channel(r[x], 16));
            line[3 * x + 1] = static_cast<unsigned char>(channel(r[x], 8));
            line[3 * x + 2] = static_cast<unsigned char>(channel(r[x], 0));
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

namespace {

// mgr is the first member, so the jpeg_error_mgr pointer libjpeg hands to error_exit also points
// at the whole JpegFailure, which is how the handler reaches jump.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

}  // namespace

Canvas Canvas::loadJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot read " + path);
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.mgr);
    // Replacing error_exit with a longjmp turns any libjpeg error into a second return from the
    // setjmp below.
    failure.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1);
    };
    // setjmp returns 0 when first called and nonzero only after that longjmp; then the decoder is
    // destroyed, the file closed and an exception thrown.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        throw std::runtime_error("cannot decode " + path);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Asking for RGB output makes greyscale files decode to three bytes per pixel too, matching
    // the line buffer.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width);
    const int h = static_cast<int>(info.output_height);
    std::vector<unsigned char> line(static_cast<std::size_t>(w) * 3);
    std::vector<Argb> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        JSAMPROW rows[1] = {line.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                0xFF000000u | (static_cast<Argb>(line[3 * x]) << 16) |
                (static_cast<Argb>(line[3 * x + 1]) << 8) | line[3 * x + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    // The Canvas is built only after libjpeg is done, from the decoded pixels, each stored fully
    // opaque.
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set(x, y, pixels[static_cast<std::size_t>(y * w + x)]);
    return c;
}

Canvas Canvas::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read " + path);
    }
    Canvas c(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(c.cr_, s, 0, 0);
    // The SOURCE operator copies the PNG's pixels exactly instead of compositing them on the empty
    // surface. Resetting to OVER afterwards lets later fill and draw calls blend.
    cairo_set_operator(c.cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c.cr_);
    cairo_set_operator(c.cr_, CAIRO_OPERATOR_OVER);
    cairo_surface_destroy(s);
    return c;
}

}  // namespace qm::resgen
