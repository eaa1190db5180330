#include "pictures/Art.h"

namespace qm::resgen {

void addTileArt(ArtBook&) {}

}  // namespace qm::resgen
