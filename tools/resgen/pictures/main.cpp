// resgen_pictures <resDir> <previewDir>: draws every picture the game loads,
// checks each against the layout the game cuts it by, and writes the contact
// sheets for review. The same sources always give the same bytes.
// resgen_pictures --check <resDir>: only checks an existing tree.
#include "pictures/Art.h"
#include "pictures/PreviewBook.h"
#include "pictures/SheetCheck.h"

#include <filesystem>
#include <iostream>

namespace {

// Every fault is reported, not just the first, so one run names all bad files.
int checkTree(const std::string& resDir)
{
    int failures = 0;
    for (const qm::resgen::SheetLayout& layout : qm::resgen::sheetLayouts())
        if (const std::string fault = qm::resgen::checkSheet(resDir, layout); !fault.empty()) {
            std::cerr << "resgen_pictures: " << fault << "\n";
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace qm::resgen;
    if (argc == 3 && std::string(argv[1]) == "--check")
        return checkTree(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: resgen_pictures <resDir> <previewDir>\n       resgen_pictures --check <resDir>\n";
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
                sheet.saveJpeg(out.string(), 90);
            else
                sheet.savePng(out.string());
            previews.add(layout, sheet);
        }
        std::filesystem::create_directories(previewDir);
        previews.write(previewDir);
        return checkTree(resDir);
    } catch (const std::exception& e) {
        std::cerr << "resgen_pictures: " << e.what() << "\n";
        return 1;
    }
}
