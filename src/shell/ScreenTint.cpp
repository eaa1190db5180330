#include "shell/ScreenTint.h"

#include "platform/platform.h"

namespace qm {

void ScreenTint::fadeAndDraw(Int target) {
    const Int goal = target / 16 * 16;
    if (alpha < goal) {
        alpha += 16;
    } else if (alpha > goal) {
        alpha -= 16;
    }
    // Far larger than the surface, and drawn even when clear.
    const auto colour = static_cast<platform::Colour>(alpha * 0x1000000 + 0xFF0000);
    platform::_rect(0, 0, 8000, 6000, colour);
}

}  // namespace qm
