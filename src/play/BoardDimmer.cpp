/*
 * Fades a black fill toward a target alpha, once enabled.
 */
#include "play/BoardDimmer.h"

#include "platform/platform.h"

namespace qm {

void BoardDimmer::draw(Int x, Int y, Int w, Int h, Int target) {
    if (!enabled) return;
    // A target of 100 becomes 96; alpha starts even and moves by 2, so it lands exactly on 96 and
    // holds.
    const Int t = (target / 16) * 16;
    if (alpha < t) {
        alpha += 2;
    } else if (alpha > t) {
        alpha -= 2;
    }
    platform::_rect(static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                    static_cast<double>(h), static_cast<platform::Colour>(alpha * 0x1000000));
}

void BoardDimmer::enable() { enabled = true; }

}  // namespace qm
