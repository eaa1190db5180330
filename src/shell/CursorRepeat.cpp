#include "shell/CursorRepeat.h"

#include "shell/KeyRepeat.h"

namespace qm {

void CursorRepeat::setLevel(Int newLevel) { level = newLevel; }

bool CursorRepeat::shouldMove(Int held) {
    // Every speed repeats every second frame; they differ in the first delay.
    switch (level) {
    case 0:
        return keyRepeat(held, 20, 2);
    case 1:
        return keyRepeat(held, 12, 2);
    case 2:
        return keyRepeat(held, 9, 2);
    default:
        return false;
    }
}

}  // namespace qm
