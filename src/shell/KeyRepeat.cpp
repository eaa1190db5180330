#include "shell/KeyRepeat.h"

namespace qm {

bool keyRepeat(std::int64_t held, std::int64_t delay, std::int64_t interval) {
    if (held == 1) return true;
    return held >= delay && (held - delay) % interval == 0;
}

}  // namespace qm
