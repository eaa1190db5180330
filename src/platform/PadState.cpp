#include "platform/PadState.h"

namespace qm::platform {

PadState::PadState() {
    keys_[0] = {scan::Z};
    keys_[1] = {scan::X};
    keys_[2] = {scan::C};
    keys_[4] = {scan::Return};
    keys_[10] = {scan::LeftShift, scan::RightShift};
    keys_[11] = {scan::Esc};
    keys_[12] = {scan::Left};
    keys_[13] = {scan::Right};
    keys_[14] = {scan::Up};
    keys_[15] = {scan::Down};
}

Int PadState::held(Int button) const {
    return valid(button) ? held_[static_cast<std::size_t>(button)] : 0;
}

void PadState::advance(const std::function<bool(Int code)>& keyDown,
                       const std::function<bool(Int button)>& forced) {
    for (Int b = 0; b < ButtonCount; ++b) {
        const auto i = static_cast<std::size_t>(b);
        bool down = forced && forced(b);
        for (Int code : keys_[i]) down = down || keyDown(code);
        held_[i] = down ? held_[i] + 1 : 0;
    }
}

const std::vector<Int>& PadState::keys(Int button) const {
    static const std::vector<Int> none;
    return valid(button) ? keys_[static_cast<std::size_t>(button)] : none;
}

void PadState::setKeys(Int button, const std::vector<Int>& codes) {
    if (valid(button)) keys_[static_cast<std::size_t>(button)] = codes;
}

Int PadState::cfg(Int button) const {
    return valid(button) ? cfg_[static_cast<std::size_t>(button)] : 0;
}

void PadState::setCfg(Int button, Int value) {
    if (valid(button)) cfg_[static_cast<std::size_t>(button)] = value;
}

}  // namespace qm::platform
