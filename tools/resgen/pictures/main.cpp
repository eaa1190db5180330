// resgen_pictures <resDir> <previewDir>: draws every picture the game loads,
// checks each against the layout the game cuts it by, and writes the contact
// sheets for review. The same sources always give the same bytes.
#include "pictures/Art.h"
#include "pictures/PreviewBook.h"
#include "pictures/SheetCheck.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace qm::resgen;
    if (argc != 3) {
        std::cerr << "usage: resgen_pictures <resDir> <previewDir>\n";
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
        int failures = 0;
        for (const SheetLayout& layout : sheetLayouts()) {
            const std::filesystem::path out = std::filesystem::path(resDir) / layout.path;
            std::filesystem::create_directories(out.parent_path());
            Canvas sheet(layout.width, layout.height);
            const auto painter = book.find(layout.path);
            (painter != book.end() ? painter->second : paintPlaceholder)(sheet, layout, kit);
            if (layout.isJpeg())
                sheet.saveJpeg(out.string(), 90);
            else
                sheet.savePng(out.string());
            if (const std::string fault = checkSheet(resDir, layout); !fault.empty()) {
                std::cerr << "resgen_pictures: " << fault << "\n";
                ++failures;
            }
            previews.add(layout, sheet);
        }
        std::filesystem::create_directories(previewDir);
        previews.write(previewDir);
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "resgen_pictures: " << e.what() << "\n";
        return 1;
    }
}
