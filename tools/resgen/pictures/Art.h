// The painters of every picture, gathered by file name. Each group of art
// (tiles, fonts, animations, cat, backgrounds, opening) adds its own painters;
// a picture without one gets a plain numbered placeholder of the right layout.
#pragma once

#include "pictures/Canvas.h"
#include "pictures/GlyphPen.h"
#include "pictures/SheetLayouts.h"

#include <functional>
#include <map>
#include <string>

namespace qm::resgen {

// What painters share: the fonts, loaded once.
struct ArtKit {
    GlyphPen unifont{"Unifont", 16};
    GlyphPen gothic{"IPAGothic", 64};  // the opening's title, set large
};

using Painter = std::function<void(Canvas&, const SheetLayout&, const ArtKit&)>;
using ArtBook = std::map<std::string, Painter>;

void addTileArt(ArtBook& book);
void addFontArt(ArtBook& book);
void addAnimationArt(ArtBook& book);
void addCatArt(ArtBook& book);
void addBackgroundArt(ArtBook& book);
void addOpeningArt(ArtBook& book);

void paintPlaceholder(Canvas& canvas, const SheetLayout& layout, const ArtKit& kit);

}  // namespace qm::resgen
