// The cell layout of every picture the game loads from res/: its size and how
// it is cut into cells. The generator checks what it writes against this table,
// and the tests load every entry through the platform.
#pragma once

#include <string>
#include <vector>

namespace qm::resgen {

// Sorts the sheets for review: groupName gives each group its lower-case name, and PreviewBook
// keys its pages by it.
enum class Group { Tiles, Fonts, Animations, Cat, Backgrounds, Opening };

// One picture's expected size and cell cut. strip and grid derive width, height and cells from the
// cell size, so the three agree.
struct SheetLayout {
    std::string path;  // relative to res/
    int width = 0;
    int height = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int cells = 0;  // cells side by side from (0, 0), row after row
    Group group = Group::Tiles;

    // Integer division: a width that is not a multiple of cellWidth rounds down, which checkSheet
    // rejects on its own.
    int columns() const { return width / cellWidth; }
    int rows() const { return height / cellHeight; }
    // A case-sensitive ".jpg" suffix after at least one more character. checkSheet reads the size
    // with libjpeg when this is true and as a PNG otherwise, so "x.JPG" is checked as a PNG.
    bool isJpeg() const { return path.size() > 4 && path.substr(path.size() - 4) == ".jpg"; }
};

inline const char* groupName(Group group) {
    switch (group) {
    case Group::Tiles:
        return "tiles";
    case Group::Fonts:
        return "fonts";
    case Group::Animations:
        return "animations";
    case Group::Cat:
        return "cat";
    case Group::Backgrounds:
        return "backgrounds";
    case Group::Opening:
        return "opening";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

// A strip of `cells` cells of cw by ch, side by side.
inline SheetLayout strip(const std::string& path, int cw, int ch, int cells, Group group) {
    // strip("sprites.png", 16, 16, 18, ...) gives a 288 x 16 sheet of 18 cells in one row.
    return {path, cw * cells, ch, cw, ch, cells, group};
}

// A grid of cols by rows cells of cw by ch.
inline SheetLayout grid(const std::string& path, int cw, int ch, int cols, int rows, Group group) {
    // Eight by two cells of 256 give 2048 x 512 and 16 cells.
    return {path, cw * cols, ch * rows, cw, ch, cols * rows, group};
}

inline const std::vector<SheetLayout>& sheetLayouts() {
    // Built once by the lambda on the first call; later calls return the same table, and a
    // function-local static is initialised only once, even across threads.
    static const std::vector<SheetLayout> table = [] {
        using G = Group;
        std::vector<SheetLayout> t = {
            strip("sprites.png", 16, 16, 18, G::Tiles),
            strip("sprites_another.png", 16, 16, 18, G::Tiles),
            grid("UI.png", 16, 16, 3, 3, G::Tiles),
            strip("shiftFrame2.png", 20, 20, 1, G::Tiles),
            strip("icons.png", 16, 16, 3, G::Tiles),
            strip("whiteLife.png", 16, 16, 1, G::Tiles),
            strip("circle.png", 16, 16, 1, G::Tiles),
            strip("font_bc.png", 16, 16, 39, G::Fonts),
            strip("rankingtag.png", 48, 16, 5, G::Fonts),
            strip("font_bn.png", 8, 16, 12, G::Fonts),
            strip("font_wn.png", 8, 16, 12, G::Fonts),
            strip("font_gt.png", 8, 16, 22, G::Fonts),
            strip("font_gn.png", 8, 16, 15, G::Fonts),
            strip("font_hr.png", 16, 16, 95, G::Fonts),
            strip("ani_ranking.png", 232, 48, 15, G::Animations),
            strip("ranking_normal.png", 232, 48, 1, G::Animations),
            strip("rankin.png", 16, 16, 12, G::Animations),
            strip("cursor3.png", 48, 48, 3, G::Animations),
            strip("explosion.png", 48, 48, 8, G::Animations),
            strip("ani_clear.png", 160, 320, 10, G::Animations),
            strip("ani_press.png", 176, 96, 11, G::Animations),
            strip("ani_gameOver.png", 160, 96, 47, G::Animations),
            strip("clear-Sheet_1.png", 176, 96, 7, G::Animations),
            strip("clear-Sheet_2.png", 176, 96, 23, G::Animations),
            strip("HowToPlay-Sheet.png", 64, 64, 26, G::Animations),
            grid("neko/ring_back_2.png", 256, 256, 8, 2, G::Cat),
            grid("neko/ring_front_2.png", 256, 256, 8, 2, G::Cat),
            grid("neko/body_light_3.png", 256, 256, 8, 2, G::Cat),
            strip("neko/body_22.png", 256, 256, 1, G::Cat),
            grid("neko/body_pi.png", 64, 32, 8, 4, G::Cat),
            strip("neko/body_head.png", 80, 80, 8, G::Cat),
            strip("neko/face_mayu.png", 48, 16, 8, G::Cat),
            strip("neko/face_mouth.png", 48, 16, 8, G::Cat),
            grid("neko/face_f_1_16.png", 48, 48, 8, 8, G::Cat),
        };
        // Ten backdrops, back(0).jpg to back(9).jpg, each a single 640 x 480 cell; these are the
        // only JPEG entries.
        for (int i = 0; i < 10; ++i)
            t.push_back(strip("back(" + std::to_string(i) + ").jpg", 640, 480, 1, G::Backgrounds));
        // Sixteen opening strips, op0.png to op15.png, each ten 640 x 480 cells, so 6400 x 480.
        for (int i = 0; i < 16; ++i)
            t.push_back(strip("op" + std::to_string(i) + ".png", 640, 480, 10, G::Opening));
        return t;
    }();
    return table;
}

}  // namespace qm::resgen
