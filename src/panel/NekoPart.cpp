// Clock-driven frame choice and drawing shared by the nine cat parts.
#include "panel/NekoPart.h"

namespace qm {

Int NekoPart::frameIndex(Int now) const {
    // Counts whole msPerFrame steps since animStart; with msPerFrame 100, animStart 1000 and now
    // 1250, the index is 2.
    Int index = (now - animStart) / msPerFrame;
    if (frameCount != -1) index = index % frameCount;
    return index;
}

void NekoPart::draw(Int x, Int y, Int now) {
    // frameRect may switch anim to a follow-on id on a one-shot's last index, so later draws map
    // under that id.
    const std::optional<PartFrame> frame = frameRect(frameIndex(now));
    if (!frame || frame->column == -1) return;
    platform::_texDrawScale(
        sheet, static_cast<double>(x + frame->dx), static_cast<double>(y + frame->dy),
        static_cast<double>(2 * cellWidth), static_cast<double>(2 * cellHeight),
        static_cast<double>(cellWidth * frame->column),
        static_cast<double>(cellHeight * frame->row), static_cast<double>(cellWidth),
        static_cast<double>(cellHeight), platform::OpaqueWhite);
}

void NekoPart::setAnim(Int newAnim, Int now) {
    // Setting animStart to now makes the next frameIndex start from 0.
    anim = newAnim;
    animStart = now;
}

}  // namespace qm
