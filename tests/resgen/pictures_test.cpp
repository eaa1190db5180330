// The generated pictures: every sheet the game loads is there, at the layout the
// game cuts it by, and loads through the platform; the generator's own check
// passes on the built tree and names the file when one is wrong.
#include "platform/platform.h"
#include "support/HeadlessFixture.h"

#include "../../tools/resgen/pictures/SheetLayouts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

using qm::resgen::SheetLayout;
using qm::resgen::sheetLayouts;
namespace fs = std::filesystem;

class GeneratedPictures : public ::HeadlessFixture {};

TEST(PictureLayouts, CoverEveryPictureTheGameLoadsOnceAndCellsFillEachSheet) {
    std::set<std::string> paths;
    for (const SheetLayout& l : sheetLayouts()) {
        EXPECT_TRUE(paths.insert(l.path).second) << l.path;
        EXPECT_EQ(l.width % l.cellWidth, 0) << l.path;
        EXPECT_EQ(l.height % l.cellHeight, 0) << l.path;
        EXPECT_EQ(l.columns() * l.rows(), l.cells) << l.path;
    }
    EXPECT_EQ(paths.size(), 60u);
    // The sheets whose cut the game's draws fix, as the game addresses them.
    struct Case {
        const char* path;
        int width, height, cells;
    };
    const std::array<Case, 12> cases{{
        {"sprites.png", 288, 16, 18},
        {"UI.png", 48, 48, 9},
        {"font_hr.png", 1520, 16, 95},
        {"font_gt.png", 176, 16, 22},
        {"ani_gameOver.png", 7520, 96, 47},
        {"clear-Sheet_2.png", 4048, 96, 23},
        {"cursor3.png", 144, 48, 3},
        {"neko/face_f_1_16.png", 384, 384, 64},
        {"neko/body_pi.png", 512, 128, 32},
        {"neko/ring_front_2.png", 2048, 512, 16},
        {"back(9).jpg", 640, 480, 1},
        {"op15.png", 6400, 480, 10},
    }};
    for (const Case& c : cases) {
        const auto it = std::find_if(sheetLayouts().begin(), sheetLayouts().end(),
                                     [&](const SheetLayout& l) { return l.path == c.path; });
        ASSERT_NE(it, sheetLayouts().end()) << c.path;
        EXPECT_EQ(it->width, c.width) << c.path;
        EXPECT_EQ(it->height, c.height) << c.path;
        EXPECT_EQ(it->cells, c.cells) << c.path;
    }
}

TEST_F(GeneratedPictures, EveryPictureLoadsThroughThePlatformAtItsLayoutSize) {
    for (const SheetLayout& l : sheetLayouts()) {
        const qm::platform::TexRef tex = qm::platform::_makeTex("res/" + l.path);
        ASSERT_TRUE(tex) << l.path;
        EXPECT_EQ(tex->width, l.width) << l.path;
        EXPECT_EQ(tex->height, l.height) << l.path;
    }
}

// Runs the generator's check mode; returns its exit status and what it printed.
std::pair<int, std::string> runCheck(const std::string& resDir) {
    const std::string command = "./resgen_pictures --check '" + resDir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start the generator"};
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    return {pclose(pipe), output};
}

// The first picture of an opening sheet replaced by the top-left quarter of itself
// doubled: art at twice the film's pixel scale.
void doubleFirstPicture(const fs::path& from, const fs::path& to) {
    SDL_Surface* sheet = IMG_Load(from.string().c_str());
    ASSERT_NE(sheet, nullptr) << from;
    SDL_Surface* quarter = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, sheet->format->format);
    SDL_Rect source{0, 0, 320, 240};
    SDL_BlitSurface(sheet, &source, quarter, nullptr);
    SDL_Rect whole{0, 0, 640, 480};
    SDL_BlitScaled(quarter, nullptr, sheet, &whole);
    IMG_SavePNG(sheet, to.string().c_str());
    SDL_FreeSurface(quarter);
    SDL_FreeSurface(sheet);
}

// A backdrop whose sky behind the ranking table is light again, as a day sky.
void lightenRankingSky(const fs::path& from, const fs::path& to) {
    SDL_Surface* back = IMG_Load(from.string().c_str());
    ASSERT_NE(back, nullptr) << from;
    SDL_Rect table{312, 56, 256, 280};
    SDL_FillRect(back, &table, SDL_MapRGB(back->format, 0xB0, 0xD0, 0xF0));
    IMG_SaveJPG(back, to.string().c_str(), 95);
    SDL_FreeSurface(back);
}

TEST(PictureCheck, PassesOnTheBuiltTreeAndNamesEachWrongOrMissingFile) {
    ASSERT_TRUE(fs::exists("resgen_pictures")) << "run from the build folder";
    const auto [status, output] = runCheck("res");
    EXPECT_EQ(status, 0) << output;

    // Named by the process, so test runs of other builds on the machine keep their own.
    const fs::path broken =
        fs::temp_directory_path() / ("qm_pictures_check-" + std::to_string(::getpid()));
    fs::remove_all(broken);
    fs::create_directories(broken / "neko");
    for (const SheetLayout& l : sheetLayouts())
        fs::copy_file(fs::path("res") / l.path, broken / l.path);
    // A sheet of the wrong size, and a backdrop that is not there.
    fs::copy_file("res/UI.png", broken / "sprites.png", fs::copy_options::overwrite_existing);
    fs::remove(broken / "back(3).jpg");
    const auto [sizeStatus, sizeOutput] = runCheck(broken.string());
    // With the sheets whole again, the night sky in the first level's place.
    fs::copy_file("res/sprites.png", broken / "sprites.png", fs::copy_options::overwrite_existing);
    fs::copy_file("res/back(3).jpg", broken / "back(3).jpg");
    fs::copy_file("res/back(7).jpg", broken / "back(0).jpg", fs::copy_options::overwrite_existing);
    const auto [nightStatus, nightOutput] = runCheck(broken.string());
    // With the skies in order again, the ranking's sky washed light and an opening
    // picture enlarged.
    fs::copy_file("res/back(0).jpg", broken / "back(0).jpg", fs::copy_options::overwrite_existing);
    lightenRankingSky("res/back(2).jpg", broken / "back(2).jpg");
    doubleFirstPicture("res/op8.png", broken / "op8.png");
    const auto [artStatus, artOutput] = runCheck(broken.string());
    fs::remove_all(broken);
    EXPECT_NE(sizeStatus, 0);
    EXPECT_NE(sizeOutput.find("sprites.png: is 48x48, the game draws from 288x16"),
              std::string::npos)
        << sizeOutput;
    EXPECT_NE(sizeOutput.find("back(3).jpg: missing"), std::string::npos) << sizeOutput;
    EXPECT_EQ(sizeOutput.find("UI.png"), std::string::npos) << sizeOutput;
    EXPECT_NE(nightStatus, 0);
    EXPECT_NE(nightOutput.find("back(0).jpg: a daylight level's sky"), std::string::npos)
        << nightOutput;
    EXPECT_NE(nightOutput.find("back(1).jpg: its sky"), std::string::npos) << nightOutput;
    EXPECT_NE(artStatus, 0);
    EXPECT_NE(artOutput.find("on back(2).jpg: its fill reads at only"), std::string::npos)
        << artOutput;
    EXPECT_NE(artOutput.find("op*.png: picture 80 has"), std::string::npos) << artOutput;
}

}  // namespace
