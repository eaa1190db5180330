/*
 * Repeat test: with delay 20 and interval 10 it fires at held 1, 20, 30, 40.
 */
#include "shell/KeyRepeat.h"

namespace qm {

bool keyRepeat(Int held, Int delay, Int interval) {
    if (held == 1) return true;
    return held >= delay && (held - delay) % interval == 0;
}

}  // namespace qm
