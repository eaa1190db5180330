#include "pictures/Art.h"

namespace qm::resgen {

void addBackgroundArt(ArtBook&) {}

}  // namespace qm::resgen
