// The last steps a tune takes before it is written: levelled to its loudness,
// then its few high peaks turned down smoothly so the encoder has room.
#pragma once

#include "audio/AudioFile.h"

namespace qm::resgen {

// Scales the tune to `loudness` (integrated, LUFS), then holds every sample
// at or under `ceiling`. The gain only dips around a peak, over a few
// milliseconds either side, so no sample is clipped and no harmonics are
// added. `loopStart` is the second a looping tune goes on from (negative for a
// tune that plays once): the gain near the end then looks on into the loop
// start, and near the start back into the end for a loop from 0.0, so the
// seam stays seamless.
void master(Stereo& audio, double loudness, double ceiling, double loopStart);

}  // namespace qm::resgen
