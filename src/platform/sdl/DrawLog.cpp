#include "platform/sdl/DrawLog.h"

#include <utility>

namespace qm::platform {

DrawRecord& DrawLog::record(DrawRecord draw) {
    draw.sampler = sampler_;
    drawing_.push_back(std::move(draw));
    return drawing_.back();
}

void DrawLog::holdFromLast() {
    holding_ = true;
    heldFrom_ = drawing_.empty() ? 0 : drawing_.size() - 1;
}

void DrawLog::endFrame() {
    holding_ = false;
    lastDrawn_.swap(drawing_);
    drawing_.clear();
}

void DrawLog::clear() {
    drawing_.clear();
    lastDrawn_.clear();
    holding_ = false;
}

void DrawLog::drawLastFrameAgain(const Drawer& draw) { replay(lastDrawn_, 0, draw); }

// From the last draw that covers the whole frame opaque, if any came after
// the hold began, for what lies under that never shows. A picture covered so
// is not decoded.
void DrawLog::drawHeldBack(const Drawer& draw) {
    std::size_t from = heldFrom_;
    for (std::size_t i = drawing_.size(); i-- > heldFrom_;) {
        const DrawRecord& d = drawing_[i];
        if (d.kind == DrawKind::Rect && ((d.colour >> 24) & 0xFF) == 0xFF && d.dstX <= 0 &&
            d.dstY <= 0 && d.dstX + d.dstW >= ScreenWidth && d.dstY + d.dstH >= ScreenHeight) {
            from = i;
            break;
        }
    }
    replay(drawing_, from, draw);
}

// The held-back draws are made now, so nothing is held while they are; a
// throw leaves the hold, the sampling and the recording as before.
void DrawLog::replay(const std::vector<DrawRecord>& records, std::size_t from, const Drawer& draw) {
    struct Restore {
        DrawLog& log;
        const Int sampler;
        const bool holding;
        bool done = false;
        ~Restore() {
            log.sampler_ = sampler;
            log.replaying_ = false;
            if (!done) log.holding_ = holding;
        }
    } restore{*this, sampler_, holding_};
    replaying_ = true;
    holding_ = false;
    for (std::size_t i = from; i < records.size(); ++i) {
        sampler_ = records[i].sampler;
        draw(records[i]);
    }
    restore.done = true;
}

}  // namespace qm::platform
