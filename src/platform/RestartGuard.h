// What a play request does to an effect that was started a moment ago, the
// same in every backend; each sound (each mixer voice) holds one.
//
// A request while the sound is still playing and less than Seconds after its
// start leaves it as it is: several bombs of one frame, or two opens a moment
// apart, are heard as one sound rather than a stutter of restarts. A sound that
// has ended plays again at once, however soon after its start.
//
// A cue the game issues on consecutive frames (the opening issues each of its
// cues on all five frames of its picture) is one request held over those
// frames: a request made in the frame of the one before it or the next, fewer
// than HeldFrames frames after the start, leaves the sound as it is, ended or
// not and however long the frames took, so a short effect is not heard twice
// and a frame that stalls does not restart it.
#pragma once

#include "platform/platform.h"

namespace qm::platform {

class RestartGuard {
public:
    static constexpr double Seconds = 0.1;
    // 100 ms in frames at the game's frame rate.
    static constexpr Int HeldFrames = 6;

    // A play request in frame `frame` (the count of presented frames): true
    // when it leaves the sound as it is. `playing` and `secondsSinceStart`
    // describe the sound at the moment of the request.
    bool holds(Int frame, bool playing, double secondsSinceStart);
    // The sound started (by play or loop) in frame `frame`.
    void started(Int frame);
    // The sound was stopped: the next request starts it at once.
    void stopped() { armed_ = false; }

private:
    bool armed_ = false;  // started and not stopped since
    Int startFrame_ = 0;
    Int lastRequest_ = 0;
};

}  // namespace qm::platform
