#include "pictures/Art.h"

namespace qm::resgen {

// A visible stand-in: each cell bordered and numbered, so a sheet is usable
// (and its cells identifiable on screen) before its art is drawn.
void paintPlaceholder(Canvas& canvas, const SheetLayout& layout, const ArtKit& kit) {
    const Argb tint = 0xFF000000u | (0x204060u + 0x1A0C00u * static_cast<Argb>(layout.group));
    for (int r = 0; r < layout.rows(); ++r)
        for (int c = 0; c < layout.columns(); ++c) {
            const int x = c * layout.cellWidth;
            const int y = r * layout.cellHeight;
            canvas.fill(x, y, layout.cellWidth, layout.cellHeight, withAlpha(tint, 0xC0));
            canvas.frame(x, y, layout.cellWidth, layout.cellHeight, 0xFFE8E0C8);
            const std::string n = std::to_string(r * layout.columns() + c);
            if (layout.cellWidth >= 8 * static_cast<int>(n.size()) && layout.cellHeight >= 16)
                kit.unifont.write(canvas, n,
                                  x + (layout.cellWidth - 8 * static_cast<int>(n.size())) / 2,
                                  y + (layout.cellHeight - 16) / 2, 0xFFFFFFFF);
        }
}

}  // namespace qm::resgen
