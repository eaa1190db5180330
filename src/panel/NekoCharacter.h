// The cat mascot beside the board: nine part sprites drawn back to front,
// an expression set from each talk line's code and the lives count, a bob
// driven by the chest strip and a blink at random intervals.
// Owned by StatusPanel; all times are _sysTime milliseconds passed in.
#pragma once

#include "panel/NekoParts.h"

#include <memory>
#include <string>

namespace qm {

class NekoCharacter {
public:
    NekoCharacter();
    virtual ~NekoCharacter() = default;

    // Sets brows, eyes and mouth from `code` ("0" to "9"; anything else is
    // the plain face) and the chest strip's row from `lives`; restarts all
    // four animations at `now`.
    virtual void setExpression(const std::u16string& code, Int lives, Int now);
    // Draws the whole cat with its top-left corner at (x, y) plus the bob.
    virtual void draw(Int x, Int y, Int now);
    // Draws head, brows, eyes and mouth with the head's corner at (x, y).
    virtual void drawHead(Int x, Int y, Int now);

    std::shared_ptr<NekoRingBack> ringBack;
    std::shared_ptr<NekoRingFront> ringFront;
    std::shared_ptr<NekoBody> body;
    std::shared_ptr<NekoBodyLight> bodyLight;
    std::shared_ptr<NekoBodyPi> bodyPi;
    std::shared_ptr<NekoHead> head;
    std::shared_ptr<NekoBrows> brows;
    std::shared_ptr<NekoMouth> mouth;
    std::shared_ptr<NekoEyes> eyes;
    Int nextBlink = 0;  // the next blink fires on the first draw after this
};

}  // namespace qm
