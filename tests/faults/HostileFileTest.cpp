// Hostile files, each in place of one file under res/: structurally valid
// files a modder or a damaged disk could give, made here by the test. Each is
// taken by the real backend (offscreen) in a child process of its own and
// used as the game uses it: a picture drawn cell by cell over the whole sheet
// it stands in for, an effect or a tune played, a staff list rolled. Either it
// plays, or the game stops with one message that names the file and says what
// is wrong; never a crash, a hang, memory lost or more than 1 GB of memory.
#include "FaultRuns.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "bot/RandomPad.h"
#include "panel/StaffRoll.h"
#include "platform/decoding/Decoding.h"
#include "platform/decoding/MediaFiles.h"
#include "platform/platform.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/Globals.h"
#include "support/LeakCheck.h"
#include "support/ScopedBackend.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// ---- Pictures ------------------------------------------------------------------

void putBig(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void pngChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig(out,
           static_cast<std::uint32_t>(::crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG of `width` x `height`, colour type and depth as PNG numbers them,
// every byte of its pixels `value`. Its rows are deflated as they are made, so
// a huge picture costs little. With `rows` below the height the data stops
// there: a header that claims more than the file holds.
Bytes png(std::uint32_t width, std::uint32_t height, int colour, int depth, unsigned char value,
          std::uint32_t rows) {
    const std::size_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const std::size_t rowBytes =
        (std::size_t{width} * channels * static_cast<std::size_t>(depth) + 7) / 8;
    Bytes header;
    putBig(header, width);
    putBig(header, height);
    header.insert(header.end(),
                  {static_cast<unsigned char>(depth), static_cast<unsigned char>(colour), 0, 0, 0});
    Bytes row(1 + rowBytes, value);
    row[0] = 0;  // no filter
    Bytes data;
    z_stream z{};
    deflateInit(&z, 6);
    unsigned char out[1 << 16];
    for (std::uint32_t y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            data.insert(data.end(), out, out + (sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    pngChunk(file, "IHDR", header);
    pngChunk(file, "IDAT", data);
    pngChunk(file, "IEND", {});
    return file;
}

Bytes png(std::uint32_t width, std::uint32_t height, int colour, int depth, unsigned char value) {
    return png(width, height, colour, depth, value, height);
}

// A real JPEG, in RGB or in CMYK, its frame header then set to claim another
// size when one is given.
Bytes jpeg(int width, int height, bool cmyk, int claimedWidth = 0, int claimedHeight = 0) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = cmyk ? 4 : 3;
    c.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * c.input_components), 90);
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    Bytes file(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&c);
    for (std::size_t i = 2; claimedWidth > 0 && i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = static_cast<unsigned char>(claimedHeight >> 8);
            file[i + 6] = static_cast<unsigned char>(claimedHeight);
            file[i + 7] = static_cast<unsigned char>(claimedWidth >> 8);
            file[i + 8] = static_cast<unsigned char>(claimedWidth);
            break;
        }
    }
    return file;
}

// A grey progressive JPEG. By default in the ten-odd scans an encoder
// writes; with `everyBit`, in the longest scan script JPEG allows: each of
// the 64 coefficients alone, one bit at a time (704 scans).
Bytes progressiveJpeg(int width, int height, bool everyBit) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    std::vector<jpeg_scan_info> script;
    for (int k = 0; everyBit && k < 64; ++k) {
        constexpr int Bits = 10;  // the most successive approximation allows
        script.push_back({1, {0}, k, k, 0, Bits});
        for (int bit = Bits; bit > 0; --bit) script.push_back({1, {0}, k, k, bit, bit - 1});
    }
    if (everyBit) {
        c.scan_info = script.data();
        c.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    while (c.next_scanline < c.image_height) {
        const auto y = static_cast<std::size_t>(c.next_scanline);
        for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<JSAMPLE>(x * 7 + y * 3);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    Bytes file(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&c);
    return file;
}

// What cameras and editors leave after a picture's end: here a thumbnail's
// worth of bytes, markers among them.
Bytes withTrailer(Bytes picture) {
    for (int i = 0; i < 4000; ++i)
        picture.push_back(static_cast<unsigned char>(i % 3 == 0 ? 0xFF : i * 37));
    return picture;
}

// The first `fraction` of a picture: cut inside its data.
Bytes cutAt(Bytes picture, double fraction) {
    picture.resize(static_cast<std::size_t>(static_cast<double>(picture.size()) * fraction));
    return picture;
}

// A PNG with one bit of its pixel data flipped, its chunk's checksum left as it was.
Bytes withBadChecksum(Bytes picture) {
    picture[8 + 25 + 8 + 4] ^= 0x01;  // past the signature, IHDR, IDAT's length and type
    return picture;
}

// ---- Sounds --------------------------------------------------------------------------

Bytes chainedTune() {
    const auto tone = [](int, int f) { return 0.3f * static_cast<float>(std::sin(f * 0.05)); };
    Bytes first = sound_files::ogg(44100, 2, 44100, tone);
    const Bytes second = sound_files::ogg(22050, 2, 22050, tone);
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes surroundTune(int channels) {
    return sound_files::ogg(44100, channels, 44100, [](int c, int f) {
        return 0.1f * static_cast<float>(c + 1) * static_cast<float>(std::sin(f * 0.03));
    });
}

void putLittle(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A 16-bit effect whose data chunk ends in half a sample: an odd size, with
// its pad byte after it.
Bytes oddSizedEffect() {
    Bytes file = sound_files::wav(1, 1, 44100, 16, Bytes(2 * 4410 + 1, 0));
    file.push_back(0);
    putLittle(file, 4, static_cast<std::uint32_t>(file.size() - 8));
    return file;
}

void formatChunk(Bytes& out, unsigned format, unsigned channels, unsigned rate, unsigned bits,
                 const Bytes& extra = {}) {
    sound_files::put(out, "fmt ");
    sound_files::put(out, 16 + extra.size(), 4);
    // IMA ADPCM: blocks of 1024 bytes, 2041 frames each.
    const bool adpcm = format == 0x11;
    const unsigned align = adpcm ? 1024 : channels * bits / 8;
    sound_files::put(out, format, 2);
    sound_files::put(out, channels, 2);
    sound_files::put(out, rate, 4);
    sound_files::put(out, std::uint64_t{rate} * align / (adpcm ? 2041 : 1), 4);
    sound_files::put(out, align, 2);
    sound_files::put(out, bits, 2);
    out.insert(out.end(), extra.begin(), extra.end());
}

Bytes wavOf(const std::function<void(Bytes&)>& formats, std::size_t dataBytes) {
    Bytes file;
    sound_files::put(file, "RIFFsizeWAVE");
    formats(file);
    sound_files::put(file, "data");
    sound_files::put(file, dataBytes, 4);
    file.resize(file.size() + dataBytes, 0);
    putLittle(file, 4, static_cast<std::uint32_t>(file.size() - 8));
    return file;
}

// Two format chunks: the first 8 kHz mono 8-bit, the second 192 kHz, eight
// channels, 32-bit. 5.4 s read by the second, 69 minutes by the first.
Bytes twoFormatChunks() {
    return wavOf(
        [](Bytes& out) {
            formatChunk(out, 1, 1, 8000, 8);
            formatChunk(out, 1, 8, 192000, 32);
        },
        std::size_t{192000} * 8 * 4 * 54 / 10);
}

// 57 s of IMA ADPCM at 1.15 MHz, mono: 33 MB of file that decodes to 131 MB.
Bytes megahertzAdpcmEffect() {
    constexpr unsigned Rate = 1150000;
    constexpr unsigned BlockFrames = 2041;  // (1024 - 4) * 2 + 1
    const std::size_t blocks = (std::size_t{57} * Rate + BlockFrames - 1) / BlockFrames;
    return wavOf(
        [](Bytes& out) {
            formatChunk(out, 0x11, 1, Rate, 4, {2, 0, 0xF9, 0x07});
        },
        blocks * 1024);
}

Bytes tuneWithBooks(int books, long entries) {
    return sound_files::withExtraCodebooks(surroundTune(2), books, entries);
}

// ---- What takes the place of the file ------------------------------------------

using Maker = std::function<void(const fs::path&)>;

Maker file(std::function<Bytes()> bytes) {
    return [bytes = std::move(bytes)](const fs::path& at) {
        const Bytes b = bytes();
        std::ofstream(at, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
}

Maker text(std::function<std::string()> content) {
    return [content = std::move(content)](const fs::path& at) {
        std::ofstream(at, std::ios::binary) << content();
    };
}

// A file that holds nothing but claims `size` bytes (a sparse file).
Maker sparse(std::uintmax_t size) {
    return [size](const fs::path& at) {
        std::ofstream(at, std::ios::binary).put('x');
        fs::resize_file(at, size);
    };
}

Maker folder() {
    return [](const fs::path& at) { fs::create_directory(at); };
}

Maker pipe() {
    return [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); };
}

// A file made by `make`, which the game's process may not read (nor, with
// `folder`, look into the folder holding it).
Maker unreadable(Maker make, bool folder = false) {
    return [make = std::move(make), folder](const fs::path& at) {
        make(at);
        fs::permissions(folder ? at.parent_path() : at, fs::perms::none);
    };
}

Maker linkTo(const char* target) {
    return [target](const fs::path& at) { fs::create_symlink(target, at); };
}

struct Hostile {
    const char* name;
    const char* replaces;
    Maker make;
    const char* says;  // null: it plays; else what the message says beside the file's name
};

const std::vector<Hostile>& hostileFiles() {
    constexpr std::uintmax_t ThreeGigabytes = std::uintmax_t{3} << 30;
    static const std::vector<Hostile> cases{
        // A picture smaller than its sheet: every cell past it draws only what it holds.
        {"OnePixelSprites", "res/sprites.png", file([] { return png(1, 1, 6, 8, 0x80); }), nullptr},
        {"OnePixelFont", "res/font_bc.png", file([] { return png(1, 1, 6, 8, 0x80); }), nullptr},
        {"OnePixelCatHead", "res/neko/body_head.png", file([] { return png(1, 1, 6, 8, 0x80); }),
         nullptr},
        {"OnePixelExplosions", "res/explosion.png", file([] { return png(1, 1, 4, 8, 0x40); }),
         nullptr},
        {"NarrowOpeningStrip", "res/op4.png", file([] { return png(4000, 500, 0, 8, 0x60); }),
         nullptr},
        // Sizes past anything the game needs, refused by the header alone.
        {"HugePng", "res/sprites.png", file([] { return png(30000, 30000, 0, 1, 0); }),
         "30000x30000"},
        {"HugePngHeader", "res/UI.png", file([] { return png(30000, 30000, 6, 8, 0, 1); }),
         "30000x30000"},
        {"HugeOpeningStripHeader", "res/op0.png",
         file([] { return png(20000, 20000, 2, 8, 0, 1); }), "20000x20000"},
        {"HugeJpegHeader", "res/back(0).jpg",
         file([] { return jpeg(64, 48, false, 65000, 65000); }), "65000x65000"},
        {"LargeJpeg", "res/back(1).jpg", file([] { return jpeg(64, 48, false, 16000, 12000); }),
         "16000x12000"},
        {"CmykJpeg", "res/back(2).jpg", file([] { return jpeg(64, 48, true); }), "CMYK"},
        {"EmptyPicture", "res/icons.png", file([] { return Bytes{}; }), "empty file"},
        {"FolderForAPicture", "res/cursor3.png", folder(), "not a regular file"},
        {"UnreadablePicture", "res/circle.png",
         unreadable(file([] { return png(8, 8, 6, 8, 0x80); })), "Permission denied"},
        {"PictureInAnUnreadableFolder", "res/neko/face_mayu.png",
         unreadable(file([] { return png(8, 8, 6, 8, 0x80); }), true), "Permission denied"},
        // Whatever follows a picture's end marker is no part of it; a picture
        // cut inside its data, or whose data fails its checksum, is refused.
        {"JpegWithATrailer", "res/back(3).jpg",
         file([] { return withTrailer(jpeg(640, 480, false)); }), nullptr},
        {"LargePngWithATrailer", "res/op5.png",
         file([] { return withTrailer(png(2000, 1000, 2, 8, 0x50)); }), nullptr},
        {"SmallPngWithATrailer", "res/rankin.png",
         file([] { return withTrailer(png(64, 64, 6, 8, 0x70)); }), nullptr},
        {"JpegCutInItsData", "res/back(4).jpg",
         file([] { return cutAt(progressiveJpeg(640, 480, false), 0.7); }), "cut short"},
        {"LargePngCutInItsData", "res/op6.png",
         file([] { return cutAt(png(2000, 1000, 2, 8, 0x50), 0.7); }), "cut short"},
        {"PngFailingItsChecksum", "res/ani_press.png",
         file([] { return withBadChecksum(png(64, 64, 6, 8, 0x70)); }), "IDAT chunk fails"},
        // A scan costs the decoder a pass over the whole picture.
        {"ProgressiveJpeg", "res/back(5).jpg",
         file([] { return progressiveJpeg(640, 480, false); }), nullptr},
        {"JpegOfSevenHundredScans", "res/back(6).jpg",
         file([] { return progressiveJpeg(640, 480, true); }), "more than 500 scans"},
        // Effects.
        {"EffectWithNoSamples", "res/flag.wav",
         file([] { return sound_files::wav(1, 2, 44100, 16, {}); }), nullptr},
        {"DoubleFloatEffect", "res/power.wav",
         file([] { return sound_files::floatWav(2, 48000, 64, std::vector<double>(9600, 0.25)); }),
         nullptr},
        {"HourLongEffect", "res/shift.wav",
         file([] { return sound_files::wav(1, 1, 8000, 8, Bytes(30u << 20, 0x80)); }), "60 s"},
        {"SparseThreeGigabyteEffect", "res/bomb.wav", sparse(ThreeGigabytes), "too large"},
        {"DeviceForAnEffect", "res/pipi.wav", linkTo("/dev/zero"), "not a regular file"},
        {"OddSizedDataChunk", "res/noise.wav", file(oddSizedEffect), nullptr},
        {"TwoFormatChunks", "res/coin07.wav", file(twoFormatChunks), "2 format (fmt) chunks"},
        {"MegahertzAdpcmEffect", "res/chime00.wav", file(megahertzAdpcmEffect), "decodes to 13"},
        // Tunes.
        {"EmptyTune", "res/pv.ogg", file([] { return Bytes{}; }), "empty file"},
        {"ThreeChannelTune", "res/option.ogg", file([] { return surroundTune(3); }), nullptr},
        {"SixChannelTune", "res/ED.ogg", file([] { return surroundTune(6); }), nullptr},
        {"ChainChangingRate", "res/satsui.ogg", file(chainedTune), "differ in rate"},
        {"HugeCodebooks", "res/option.ogg", file([] { return tuneWithBooks(16, 4194305); }),
         "4194305 entries"},
        {"ManyLargeCodebooks", "res/ED.ogg", file([] { return tuneWithBooks(180, 65536); }),
         "codebooks declare"},
        // The staff list.
        {"TenMegabyteStaffLine", "res/staffs.txt", text([] { return std::string(10u << 20, 'M'); }),
         nullptr},
        {"HugeStaffEntries", "res/staffs.txt", text([] {
             std::string list;
             for (int i = 0; i < 100; ++i) list += std::string(100000, 'N') + "\n";
             return list;
         }),
         nullptr},
        {"SparseThreeGigabyteStaffList", "res/staffs.txt", sparse(ThreeGigabytes), "too large"},
        {"PipeForTheStaffList", "res/staffs.txt", pipe(), "not a regular file"},
    };
    return cases;
}

// ---- Using the file as the game does ---------------------------------------------

bool endsWith(const std::string& s, const char* end) {
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Every 32 px cell of the sheet the picture stands in for, drawn at twice its
// size and faded at a fractional offset, a screenful at a time.
void drawEveryCell(const std::string& path) {
    const platform::TexRef tex = platform::_makeTex(path);
    const platform::SurfacePtr sheet = platform::loadPicture(
        (fs::path(QM_BUILT_RES) / fs::path(path).lexically_relative("res")).string());
    platform::_sampler(0);
    int k = 0;
    for (int y = 0; y < sheet->h; y += 32) {
        for (int x = 0; x < sheet->w; x += 32, ++k) {
            const double dx = (k % 20) * 64.0;
            const double dy = (k / 20 % 15) * 64.0;
            platform::_texDrawScale(tex, dx, dy, 64, 64, x, y, 32, 32, platform::OpaqueWhite);
            platform::_texDrawScale(tex, dx + 8, dy + 8, 48, 48, x + 0.5, y + 0.5, 24, 24,
                                    0x80FFFFFF);
            if (k % 300 == 299) platform::_render(platform::FrameRate);
        }
    }
    platform::_render(platform::FrameRate);
}

void useAsTheGameDoes(const std::string& path) {
    if (endsWith(path, ".png") || endsWith(path, ".jpg")) {
        drawEveryCell(path);
    } else if (endsWith(path, ".txt")) {
        StaffRoll roll(path);
        for (std::int64_t y = 900; y > -3300; y -= 700) {
            roll.draw(128, y);
            platform::_render(platform::FrameRate);
        }
    } else {
        const platform::SndRef sound = platform::_makeSnd(path, endsWith(path, ".ogg"));
        platform::_sndPlayLoop(sound, 0.0);
        platform::_render(platform::FrameRate);
        platform::_sndStop(sound);
    }
}

// A player's process may read only what file permissions let it: root's
// power to pass over them goes (where the tests run as root).
void dropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    data[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header, data);
}

// Runs in the child: what escaped, and whether memory was lost once the
// backend was gone.
std::string tryFile(const std::string& path) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dropPermissionOverride();
    std::string escaped;
    {
        ScopedBackend backend;
        try {
            useAsTheGameDoes(path);
        } catch (const std::exception& e) {
            escaped = e.what();
        }
    }
    if (leaksFound()) escaped += " (memory was lost)";
    return escaped;
}

TEST(HostileFiles, EachPlaysOrStopsWithAMessageNamingTheFile) {
    constexpr std::int64_t MemoryLimit = std::int64_t{1} << 30;
    const auto& cases = hostileFiles();
    std::vector<std::unique_ptr<faults::ScratchCopy>> copies;
    std::vector<std::function<std::string()>> bodies;
    for (const Hostile& c : cases) {
        copies.push_back(std::make_unique<faults::ScratchCopy>(c.name, false));
        const fs::path root = copies.back()->root();
        fs::remove(root / c.replaces);
        c.make(root / c.replaces);
        bodies.push_back([root, path = std::string(c.replaces)] {
            fs::current_path(root);
            return tryFile(path);
        });
    }
    const std::vector<faults::ChildEnd> ends = faults::runChildren(bodies);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Hostile& c = cases[i];
        const std::string& answer = ends[i].answer;
        SCOPED_TRACE(std::string(c.name) + " in place of " + c.replaces);
        if (c.says == nullptr) {
            EXPECT_EQ(answer, "");
        } else {
            EXPECT_NE(answer.find("\"" + std::string(c.replaces) + "\""), std::string::npos)
                << answer;
            EXPECT_NE(answer.find(c.says), std::string::npos) << answer;
            EXPECT_EQ(answer.find("memory was lost"), std::string::npos) << answer;
        }
        EXPECT_LT(ends[i].peakBytes, MemoryLimit) << answer;
    }
}

// Every picture of the game at once at the largest size taken: the whole
// game, opening first, on the real backend (offscreen), played by a random
// pad. The pictures together are bounded, not just each one: the game stops
// with one message naming the picture that would take it past the bound.
std::string playWithEveryPictureAtTheLimit() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string escaped;
    {
        auto driven = std::make_unique<bot::DrivenBackend>(
            std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Offscreen));
        bot::DrivenBackend& pad = *driven;
        pad.useFrameClock(true);
        auto previous = platform::installBackend(std::move(driven));
        try {
            bot::RandomPad player(0, 5);
            bot::GameDriver(pad, player).play(60 * 60, true);
        } catch (const std::exception& e) {
            escaped = e.what();
        }
        releaseGlobals();
        platform::installBackend(std::move(previous));
    }
    if (leaksFound()) escaped += " (memory was lost)";
    return escaped;
}

TEST(HostileFiles, EveryPictureAtTheLimitStopsTheGameWithinAGigabyte) {
    constexpr std::int64_t MemoryLimit = std::int64_t{1} << 30;
    faults::ScratchCopy copy("every-picture-at-the-limit", false);
    const auto side = static_cast<std::uint32_t>(std::sqrt(platform::MaxPicturePixels));
    const Bytes largePng = png(side, side, 0, 1, 0x5A);
    const Bytes largeJpeg = jpeg(static_cast<int>(side), static_cast<int>(side), false);
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(copy.root() / "res")) {
        if (endsWith(entry.path().string(), ".png") || endsWith(entry.path().string(), ".jpg"))
            pictures.push_back(entry.path());
    }
    for (const fs::path& at : pictures) {
        const Bytes& b = endsWith(at.string(), ".png") ? largePng : largeJpeg;
        fs::remove(at);
        file([&b] { return b; })(at);
    }
    const fs::path root = copy.root();
    const faults::ChildEnd end = faults::runChildren({[root] {
        fs::current_path(root);
        return playWithEveryPictureAtTheLimit();
    }})[0];
    EXPECT_NE(end.answer.find("\"res/"), std::string::npos) << end.answer;
    EXPECT_NE(end.answer.find("of pictures in all"), std::string::npos) << end.answer;
    EXPECT_EQ(end.answer.find("memory was lost"), std::string::npos) << end.answer;
    EXPECT_LT(end.peakBytes, MemoryLimit) << end.answer;
    std::printf("peak %lld MB: %s\n", static_cast<long long>(end.peakBytes >> 20),
                end.answer.c_str());
}

}  // namespace
}  // namespace qm
