/*
 * Answers whether a play request leaves a sound alone, from the frame it was started in and the
 * frame of the previous request; started arms it.
 */
#include "platform/RestartGuard.h"

namespace qm::platform {

bool RestartGuard::holds(Int frame, bool playing, double secondsSinceStart) {
    const bool heldOver = frame - lastRequest_ <= 1 && frame - startFrame_ < HeldFrames;
    lastRequest_ = frame;
    if (!armed_) return false;
    return heldOver || (playing && secondsSinceStart < Seconds);
}

void RestartGuard::started(Int frame) {
    armed_ = true;
    startFrame_ = frame;
    lastRequest_ = frame;
}

}  // namespace qm::platform
