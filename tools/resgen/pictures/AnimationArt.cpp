#include "pictures/Art.h"

namespace qm::resgen {

void addAnimationArt(ArtBook&) {}

}  // namespace qm::resgen
