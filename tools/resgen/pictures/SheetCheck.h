// Reads back a written picture and compares it with its layout, so a sheet the
// game would cut wrongly stops the build with the file's name.
#pragma once

#include "pictures/SheetLayouts.h"

#include <string>

namespace qm::resgen {

// Empty when the file at resDir/layout.path matches; otherwise what is wrong.
std::string checkSheet(const std::string& resDir, const SheetLayout& layout);

}  // namespace qm::resgen
