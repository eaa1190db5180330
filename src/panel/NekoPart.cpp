// Clock-driven frame choice and drawing shared by the nine cat parts.
#include "panel/NekoPart.h"

namespace qm {

std::int64_t NekoPart::frameIndex(std::int64_t now) const {
    std::int64_t index = (now - animStart) / msPerFrame;
    if (frameCount != -1) index = index % frameCount;
    return index;
}

void NekoPart::draw(std::int64_t x, std::int64_t y, std::int64_t now) {
    const std::optional<PartFrame> frame = frameRect(frameIndex(now));
    if (!frame || frame->column == -1) return;
    platform::_texDrawScale(
        sheet, static_cast<double>(x + frame->dx), static_cast<double>(y + frame->dy),
        static_cast<double>(2 * cellWidth), static_cast<double>(2 * cellHeight),
        static_cast<double>(cellWidth * frame->column),
        static_cast<double>(cellHeight * frame->row), static_cast<double>(cellWidth),
        static_cast<double>(cellHeight), platform::OpaqueWhite);
}

void NekoPart::setAnim(std::int64_t newAnim, std::int64_t now) {
    anim = newAnim;
    animStart = now;
}

}  // namespace qm
