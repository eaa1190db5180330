// For review only: the play screen put together from the generated sheets the
// way the game lays them out, so the art can be judged side by side.
#pragma once

#include "pictures/Canvas.h"

#include <string>

namespace qm::resgen {

// The play screen at window size (1280 x 960), from the sheets under resDir.
Canvas playScreenMockup(const std::string& resDir);

// The title screen with the ranking panel, the press prompt and the menu cursor.
Canvas titleScreenMockup(const std::string& resDir);

}  // namespace qm::resgen
