// resgen_pictures <resDir> <previewDir>: draws every picture the game loads,
// checks each against the layout the game cuts it by, and writes the contact
// sheets for review. The same sources always give the same bytes.
// resgen_pictures --check <resDir>: only checks an existing tree.
#include "pictures/Art.h"
#include "pictures/BackdropLight.h"
#include "pictures/BoardContrast.h"
#include "pictures/OpeningPace.h"
#include "pictures/PixelArt.h"
#include "pictures/PreviewBook.h"
#include "pictures/ScreenMockup.h"
#include "pictures/SheetCheck.h"
#include "pictures/TextContrast.h"

#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

// Every text laid over a backdrop reads on each backdrop it can appear over.
// Returns the number of faults.
int checkTextContrast(const std::string& resDir) {
    const qm::resgen::TextContrastReport text = qm::resgen::measureTextContrast(resDir);
    std::cout << "resgen_pictures: texts over the backdrops read at " << text.lowest
              << ":1 or better (lowest: " << text.where << ")\n";
    if (text.lowest >= qm::resgen::TextContrastFloor) return 0;
    std::cerr << "resgen_pictures: " << text.where << ": its fill reads at only " << text.lowest
              << ":1 against what lies behind it, below " << qm::resgen::TextContrastFloor
              << ":1\n";
    return 1;
}

// The board's numbers on the written sheets and backdrops: each reads on the
// open glass over every backdrop, and each count has its own colour. Returns
// the number of faults.
int checkBoardNumbers(const std::string& resDir) {
    int failures = 0;
    const qm::resgen::ContrastReport contrast = qm::resgen::measureBoardContrast(resDir);
    std::cout << "resgen_pictures: open-board numbers read at " << contrast.lowest
              << ":1 or better (lowest: " << contrast.where << ")\n";
    if (contrast.lowest < qm::resgen::BoardContrastFloor) {
        std::cerr << "resgen_pictures: " << contrast.where << ": numbers read at only "
                  << contrast.lowest << ":1 on the open board, below "
                  << qm::resgen::BoardContrastFloor << ":1\n";
        ++failures;
    }
    const qm::resgen::CountSpread spread = qm::resgen::measureCountSpread(resDir);
    std::cout << "resgen_pictures: the counts' colours lie " << spread.smallest
              << " apart or more (closest: " << spread.where << ")\n";
    if (spread.smallest < qm::resgen::CountSpreadFloor) {
        std::cerr << "resgen_pictures: " << spread.where << ": colours only " << spread.smallest
                  << " apart, below " << qm::resgen::CountSpreadFloor << "\n";
        ++failures;
    }
    return failures + checkTextContrast(resDir);
}

// The backdrops' arc from day to night: the first levels in daylight, and no
// level's sky lighter than the one before. Returns the number of faults.
int checkSkyLight(const std::string& resDir) {
    int failures = 0;
    const auto light = qm::resgen::measureSkyLight(resDir);
    std::cout << "resgen_pictures: sky lightness (L* of the top third) by level:";
    for (const double l : light) std::cout << " " << std::lround(l);
    std::cout << "\n";
    for (int level = 0; level < 10; ++level) {
        const double l = light[static_cast<std::size_t>(level)];
        const std::string name = "back(" + std::to_string(level) + ").jpg";
        if (level < qm::resgen::DaylightLevels && l < qm::resgen::DaylightSky) {
            std::cerr << "resgen_pictures: " << name << ": a daylight level's sky at L* " << l
                      << ", under " << qm::resgen::DaylightSky << "\n";
            ++failures;
        }
        if (level > 0 && l > light[static_cast<std::size_t>(level - 1)]) {
            std::cerr << "resgen_pictures: " << name << ": its sky (L* " << l
                      << ") is lighter than the level before\n";
            ++failures;
        }
    }
    return failures;
}

// The opening keeps moving: no stretch of it where the screen all but stands
// still for more than half a second. Returns the number of faults.
int checkOpeningPace(const std::string& resDir) {
    const qm::resgen::OpeningPace pace = qm::resgen::measureOpeningPace(resDir);
    std::cout << "resgen_pictures: the opening: " << pace.stillChanges
              << " of 158 picture changes alter under 2% of the screen; longest still run "
              << pace.longestStill << " from picture " << pace.longestFrom << "\n";
    int failures = 0;
    if (pace.longestStill > qm::resgen::LongestStillAllowed) {
        std::cerr << "resgen_pictures: op*.png: pictures " << pace.longestFrom << " to "
                  << pace.longestFrom + pace.longestStill - 1 << " all but stand still\n";
        ++failures;
    }
    const qm::resgen::OpeningScale scale = qm::resgen::measureOpeningScale(resDir);
    std::cout << "resgen_pictures: the opening: at most " << scale.mostEnlarged
              << " patches of enlarged art in a picture (picture " << scale.picture << ")\n";
    if (scale.mostEnlarged > qm::resgen::EnlargedAllowed) {
        std::cerr << "resgen_pictures: op*.png: picture " << scale.picture << " has "
                  << scale.mostEnlarged << " patches of art enlarged, where the film keeps to "
                  << "one pixel scale\n";
        ++failures;
    }
    return failures;
}

// Every fault is reported, not just the first, so one run names all bad files.
int checkTree(const std::string& resDir) {
    int failures = 0;
    for (const qm::resgen::SheetLayout& layout : qm::resgen::sheetLayouts())
        if (const std::string fault = qm::resgen::checkSheet(resDir, layout); !fault.empty()) {
            std::cerr << "resgen_pictures: " << fault << "\n";
            ++failures;
        }
    if (failures == 0) {
        failures += checkBoardNumbers(resDir) + checkSkyLight(resDir) + checkOpeningPace(resDir);
        for (const qm::resgen::CrispSheet& sheet : qm::resgen::crispSheets())
            if (const std::string fault = qm::resgen::checkCrisp(resDir, sheet); !fault.empty()) {
                std::cerr << "resgen_pictures: " << fault << "\n";
                ++failures;
            }
    }
    return failures == 0 ? 0 : 1;
}

// For review only: the whole cat with each of the ten expressions its talk
// lines can set (brows, eyes, mouth), as the game layers the parts.
std::pair<qm::resgen::SheetLayout, qm::resgen::Canvas> catExpressions() {
    using namespace qm::resgen;
    struct Face {
        int brows, eyeColumn, eyeRow, mouth;
    };
    const Face faces[10] = {{0, 0, 0, 0}, {1, 3, 7, 7}, {3, 0, 7, 0}, {4, 0, 0, 5}, {0, 0, 1, 1},
                            {1, 0, 0, 7}, {0, 0, 0, 3}, {0, 0, 0, 2}, {6, 0, 2, 1}, {6, 5, 2, 7}};
    Canvas sheet(2560, 256);
    for (int i = 0; i < 10; ++i) {
        const Face& f = faces[i];
        const Canvas cat = composeCat(f.brows, f.eyeColumn, f.eyeRow, f.mouth, (3 * i) % 16);
        sheet.draw(cat, 0, 0, 256, 256, 256 * i, 0);
    }
    return {strip("(preview) the cat's ten expressions", 256, 256, 10, Group::Cat),
            std::move(sheet)};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qm::resgen;
    if (argc == 3 && std::string(argv[1]) == "--check") return checkTree(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: resgen_pictures <resDir> <previewDir>\n       resgen_pictures --check "
                     "<resDir>\n";
        return 2;
    }
    const std::string resDir = argv[1];
    const std::string previewDir = argv[2];
    try {
        ArtKit kit;
        ArtBook book;
        addTileArt(book);
        addFontArt(book);
        addAnimationArt(book);
        addCatArt(book);
        addBackgroundArt(book);
        addOpeningArt(book);
        PreviewBook previews(kit);
        for (const SheetLayout& layout : sheetLayouts()) {
            const std::filesystem::path out = std::filesystem::path(resDir) / layout.path;
            std::filesystem::create_directories(out.parent_path());
            Canvas sheet(layout.width, layout.height);
            const auto painter = book.find(layout.path);
            (painter != book.end() ? painter->second : paintPlaceholder)(sheet, layout, kit);
            if (layout.isJpeg())
                sheet.saveJpeg(out.string(), 95);
            else
                sheet.savePng(out.string());
            previews.add(layout, sheet);
        }
        const auto [faceLayout, faces] = catExpressions();
        previews.add(faceLayout, faces);
        std::filesystem::create_directories(previewDir);
        previews.write(previewDir);
        playScreenMockup(resDir).savePng(previewDir + "/screen_play.png");
        titleScreenMockup(resDir).savePng(previewDir + "/screen_title.png");
        return checkTree(resDir);
    } catch (const std::exception& e) {
        std::cerr << "resgen_pictures: " << e.what() << "\n";
        return 1;
    }
}
