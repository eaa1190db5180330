// The window's log of draws. A window drawn into directly keeps no picture of
// its own, so the draw calls of the frame under way and of the last one shown
// are kept: a menu that holds the game shows the last frame drawn again, and
// the draws from a picture not yet decoded are held back until the present,
// then made from the log. It also keeps the sampling in force, which each
// draw records and which a draw made again takes from its record.
#pragma once

#include "platform/DrawRecord.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace qm::platform {

class DrawLog {
public:
    // Makes one recorded draw again.
    using Drawer = std::function<void(const DrawRecord&)>;

    Int sampler() const { return sampler_; }
    void setSampler(Int mode) { sampler_ = mode; }
    // Drawing again from the log: draws made meanwhile are not recorded anew.
    bool replaying() const { return replaying_; }
    // Draws are held back from a picture not yet decoded until the present.
    bool holding() const { return holding_; }

    // Adds a draw of this frame, under the sampling in force.
    DrawRecord& record(DrawRecord draw);
    // Holds back the draw recorded last and every one after it.
    void holdFromLast();
    // The frame is out: its draws become the last frame's.
    void endFrame();
    // Lets go of the pictures and fonts the log holds.
    void clear();

    // Draws the last frame again / the draws held back. Should a draw throw,
    // the log and the sampling are left as they were.
    void drawLastFrameAgain(const Drawer& draw);
    void drawHeldBack(const Drawer& draw);

    const std::vector<DrawRecord>& drawing() const { return drawing_; }
    const std::vector<DrawRecord>& lastDrawn() const { return lastDrawn_; }

private:
    void replay(const std::vector<DrawRecord>& records, std::size_t from, const Drawer& draw);

    std::vector<DrawRecord> drawing_;
    std::vector<DrawRecord> lastDrawn_;
    Int sampler_ = 1;
    bool replaying_ = false;
    bool holding_ = false;
    std::size_t heldFrom_ = 0;  // drawing_[heldFrom_] is the first held back
};

}  // namespace qm::platform
