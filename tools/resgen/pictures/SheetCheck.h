// Reads back a written picture and compares it with its layout, so a sheet the
// game would cut wrongly stops the build with the file's name.
#pragma once

#include "pictures/SheetLayouts.h"

#include <string>
#include <vector>

namespace qm::resgen {

// Empty when the file at resDir/layout.path matches; otherwise what is wrong.
std::string checkSheet(const std::string& resDir, const SheetLayout& layout);

// The sheets shaded in flat pixel steps, as the rest of the art: no pixel of
// them half see-through, and at most so many colours in each.
struct CrispSheet {
    const char* path;
    int maxColours;
};
const std::vector<CrispSheet>& crispSheets();
// Empty when the PNG at resDir/sheet.path keeps to its steps; otherwise what is wrong.
std::string checkCrisp(const std::string& resDir, const CrispSheet& sheet);

}  // namespace qm::resgen
