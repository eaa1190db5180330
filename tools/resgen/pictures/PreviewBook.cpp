/*
 * Builds contact sheets for review. `add` rescales each sheet by a factor set for its group and
 * files the copy under that group. `write` composes each group into one image and saves it as a
 * PNG named after the group. `compose` makes two passes: the first places labelled blocks on
 * shelves and works out the image size, and the second paints labels, checker backdrops, cells and
 * red frames at those positions.
 */
#include "pictures/PreviewBook.h"

#include <algorithm>

namespace qm::resgen {

namespace {

constexpr int RowLimit = 2048;  // widest a contact sheet grows before cells wrap
constexpr int Gap = 4;
constexpr int Label = 18;

// Big pictures are shown reduced so a whole group stays one reviewable file.
double previewScale(Group group) {
    switch (group) {
    case Group::Backgrounds:
        return 0.5;
    case Group::Opening:
        return 0.25;
    default:
        // Any other group is doubled, and `add` copies it at whole-pixel enlargement.
        return 2.0;
    }
}

struct Placement {
    int perRow;
    int cellW;
    int cellH;
    int height;
};

Placement place(const SheetLayout& l, double scale) {
    Placement p{};
    p.cellW = static_cast<int>(l.cellWidth * scale);
    p.cellH = static_cast<int>(l.cellHeight * scale);
    // At least one cell fits per row, even when one cell is wider than the limit.
    p.perRow = std::max(1, RowLimit / (p.cellW + Gap));
    const int lines = (l.cells + p.perRow - 1) / p.perRow;
    // For 128 px cells and 40 cells: perRow = 2048 / 132 = 15 and lines = 3, so the height is 18 +
    // 3 × 150 + 8 = 476.
    p.height = Label + lines * (Label + p.cellH + Gap) + Gap * 2;
    return p;
}

void checker(Canvas& c, int x, int y, int w, int h) {
    const int sq = 8;
    for (int j = 0; j < h; j += sq)
        for (int i = 0; i < w; i += sq)
            c.fill(x + i, y + j, std::min(sq, w - i), std::min(sq, h - j),
                   ((i / sq + j / sq) % 2) ? 0xFF9A9A9A : 0xFF6A6A6A);
}

}  // namespace

void PreviewBook::add(const SheetLayout& layout, const Canvas& sheet) {
    const double scale = previewScale(layout.group);
    Canvas copy(static_cast<int>(sheet.width() * scale), static_cast<int>(sheet.height() * scale));
    if (scale >= 1) {
        // The only scale at or above 1 is 2.0, and it is truncated to an integer pixel factor.
        copy.drawScaled(sheet, 0, 0, static_cast<int>(scale));
    } else {
        cairo_t* cr = copy.cr();
        cairo_save(cr);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, sheet.surface(), 0, 0);
        // Reduced copies are filtered so fine detail averages out instead of being dropped.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    groups_[layout.group].push_back({layout, std::move(copy), scale});
}

Canvas PreviewBook::compose(const std::vector<Entry>& entries) const {
    // Sheets flow left to right in shelves, each block its label and its cells.
    struct Block {
        int x, y, w;
    };
    std::vector<Block> blocks;
    int shelfX = Gap, shelfY = Gap, shelfH = 0, width = 320;
    for (const Entry& e : entries) {
        const Placement p = place(e.layout, e.scale);
        // A block is wide enough for its label: 8 px per character of the path, plus 120 for the
        // size text.
        const int w = std::max(std::min(e.layout.cells, p.perRow) * (p.cellW + Gap),
                               8 * static_cast<int>(e.layout.path.size()) + 120);
        // A shelf wraps only after it already holds a block, so a block wider than the limit still
        // sits alone on its own shelf.
        if (shelfX > Gap && shelfX + w > RowLimit) {
            shelfX = Gap;
            shelfY += shelfH;
            shelfH = 0;
        }
        blocks.push_back({shelfX, shelfY, w});
        shelfX += w + 3 * Gap;
        shelfH = std::max(shelfH, p.height);
        width = std::max(width, shelfX);
    }
    Canvas out(width, shelfY + shelfH + Gap);
    out.fill(0, 0, out.width(), out.height(), 0xFF202428);
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const Entry& e = entries[n];
        // The same `place` call as in the first pass, so cells land inside the block that was
        // sized for them.
        const Placement p = place(e.layout, e.scale);
        const int bx = blocks[n].x;
        const int y = blocks[n].y + Label;
        kit_.unifont.write(out,
                           e.layout.path + "  " + std::to_string(e.layout.width) + "x" +
                               std::to_string(e.layout.height) + ", " +
                               std::to_string(e.layout.cells) + " cells",
                           bx, blocks[n].y, 0xFFF0E6C8);
        for (int i = 0; i < e.layout.cells; ++i) {
            const int line = i / p.perRow;
            const int x = bx + (i % p.perRow) * (p.cellW + Gap);
            const int top = y + line * (Label + p.cellH + Gap);
            kit_.unifont.write(out, std::to_string(i), x, top, 0xFF9FC8D8);
            checker(out, x, top + Label, p.cellW, p.cellH);
            // The source cell is found by the sheet's own column count, while the destination
            // follows the preview's perRow, so the two grids can differ.
            const int sx = (i % e.layout.columns()) * p.cellW;
            const int sy = (i / e.layout.columns()) * p.cellH;
            out.draw(e.picture, sx, sy, p.cellW, p.cellH, x, top + Label);
            // The frame sits one pixel outside the cell, so it never covers the art.
            out.frame(x - 1, top + Label - 1, p.cellW + 2, p.cellH + 2, 0xFFD04040);
        }
    }
    return out;
}

void PreviewBook::write(const std::string& dir) const {
    for (const auto& [group, entries] : groups_)
        compose(entries).savePng(dir + "/" + groupName(group) + ".png");
}

}  // namespace qm::resgen
