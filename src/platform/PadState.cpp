/*
 * Keeps the pad between key events and its once-a-frame reads: keyEvent marks keys down and
 * latches presses per button, advance turns them into held counts one read at a time, and keyDown
 * answers for single keys using the presses of the last two reads. Bindings and per-button values
 * sit in arrays by button index; buttons and keys out of range are ignored.
 */
#include "platform/PadState.h"

#include <algorithm>

namespace qm::platform {

namespace {

std::size_t at(Int i) { return static_cast<std::size_t>(i); }

}  // namespace

PadState::PadState() {
    // Buttons 3 and 5 to 9 start with no keys.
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

Int PadState::held(Int button) const { return valid(button) ? held_[at(button)] : 0; }

bool PadState::buttonDown(std::size_t button) const {
    // A forced button reads as down even with no key bound or held.
    if (forced_[button]) return true;
    return std::any_of(keys_[button].begin(), keys_[button].end(),
                       [this](Int code) { return validKey(code) && down_[at(code)]; });
}

void PadState::advance() {
    for (std::size_t b = 0; b < at(ButtonCount); ++b) {
        // A waiting press reads as a first frame whatever its key does now; with two presses
        // waiting and the key still down, reads go 1, 1, then 2, 3.
        if (waiting_[b] > 0) {
            --waiting_[b];
            held_[b] = 1;
        } else {
            held_[b] = buttonDown(b) ? held_[b] + 1 : 0;
        }
    }
    // Presses just read stay visible to keyDown for one more read.
    pressedRead_ = pressed_;
    pressed_.fill(false);
}

// A press of a button is one of its keys going down while none of them is:
// Right Shift pressed while Left Shift is held goes on with the same press.
void PadState::keyEvent(Int code, bool down) {
    if (!validKey(code)) return;
    const std::size_t k = at(code);
    if (!down) {
        down_[k] = false;
        return;
    }
    if (down_[k]) return;
    for (std::size_t b = 0; b < at(ButtonCount); ++b) {
        const auto& codes = keys_[b];
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
        // Only the first key of a button to go down latches a press, capped at MaxWaitingPresses.
        if (!buttonDown(b)) waiting_[b] = std::min(waiting_[b] + 1, MaxWaitingPresses);
    }
    // Set only after the loop, so buttonDown above does not count this key.
    down_[k] = true;
    pressed_[k] = true;
}

bool PadState::keyDown(Int code) const {
    if (!validKey(code)) return false;
    const std::size_t k = at(code);
    return down_[k] || pressed_[k] || pressedRead_[k];
}

// Waiting presses are kept, so they still come out one per read.
void PadState::releaseKeys() { down_.fill(false); }

void PadState::forgetKeys() {
    down_.fill(false);
    pressed_.fill(false);
    pressedRead_.fill(false);
    waiting_.fill(0);
}

void PadState::force(Int button, bool down) {
    if (valid(button)) forced_[at(button)] = down;
}

const std::vector<Int>& PadState::keys(Int button) const {
    static const std::vector<Int> none;
    return valid(button) ? keys_[at(button)] : none;
}

void PadState::setKeys(Int button, const std::vector<Int>& codes) {
    if (valid(button)) keys_[at(button)] = codes;
}

bool PadState::isBound(Int code) const {
    return std::any_of(keys_.begin(), keys_.end(), [code](const std::vector<Int>& codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    });
}

Int PadState::cfg(Int button) const { return valid(button) ? cfg_[at(button)] : 0; }

void PadState::setCfg(Int button, Int value) {
    if (valid(button)) cfg_[at(button)] = value;
}

}  // namespace qm::platform
