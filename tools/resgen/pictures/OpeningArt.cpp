#include "pictures/Art.h"

namespace qm::resgen {

void addOpeningArt(ArtBook&) {}

}  // namespace qm::resgen
