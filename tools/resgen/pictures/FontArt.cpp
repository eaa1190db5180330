#include "pictures/Art.h"

namespace qm::resgen {

void addFontArt(ArtBook&) {}

}  // namespace qm::resgen
