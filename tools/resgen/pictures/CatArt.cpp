#include "pictures/Art.h"

namespace qm::resgen {

void addCatArt(ArtBook&) {}

}  // namespace qm::resgen
