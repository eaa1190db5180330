// The cat: expression table, bob, blink timer and the back-to-front draw.
#include "panel/NekoCharacter.h"

#include <array>

namespace qm {

namespace {

struct Expression {
    Int piOffset;
    Int brows;
    Int eyes;
    Int mouth;
};

// Codes "0" to "9" in order; anything else takes the plain face.
constexpr std::array<Expression, 10> Expressions{{
    {0, 0, 0, 0},
    {0, 1, 9, 7},
    {0, 3, 7, 0},
    {0, 4, 0, 5},
    {0, 0, 2, 1},
    {0, 1, 0, 7},
    {0, 0, 0, 3},
    {0, 0, 0, 2},
    {1, 6, 3, 1},
    {1, 6, 3, 7},
}};
constexpr Expression PlainFace{0, 0, 0, 0};

Expression expressionFor(const std::u16string& code) {
    for (std::size_t i = 0; i < Expressions.size(); ++i) {
        const std::u16string digit(1, static_cast<char16_t>(u'0' + i));
        if (platform::_cmpStr(code, digit) == 0) return Expressions[i];
    }
    return PlainFace;
}

}  // namespace

NekoCharacter::NekoCharacter()
    : ringBack(std::make_shared<NekoRingBack>()), ringFront(std::make_shared<NekoRingFront>()),
      body(std::make_shared<NekoBody>()), bodyLight(std::make_shared<NekoBodyLight>()),
      bodyPi(std::make_shared<NekoBodyPi>()), head(std::make_shared<NekoHead>()),
      brows(std::make_shared<NekoBrows>()), mouth(std::make_shared<NekoMouth>()),
      eyes(std::make_shared<NekoEyes>()) {}

void NekoCharacter::setExpression(const std::u16string& code, Int lives, Int now) {
    const Expression e = expressionFor(code);
    // The chest strip's row tells how close the player is to the end: row 0
    // for four lives or more, row 3 for one or none.
    bodyPi->setAnim(e.piOffset + 2 * platform::_clampInt(4 - lives, 0, 3), now);
    brows->setAnim(e.brows, now);
    eyes->setAnim(e.eyes, now);
    mouth->setAnim(e.mouth, now);
}

void NekoCharacter::draw(Int x, Int y, Int now) {
    // The bob comes first so that a strip one-shot ending here is drawn under
    // its follow-on id with the same cell.
    const Int bobbedY = y + bodyPi->bob(now);
    if (nextBlink < now) {
        nextBlink = now + platform::_rnd(1900, 5400);
        eyes->blink(now);
    }
    ringBack->draw(x, bobbedY, now);
    body->draw(x, bobbedY, now);
    bodyLight->draw(x, bobbedY + 2, now);
    bodyPi->draw(x + 236, bobbedY + 130, now);
    drawHead(x + 248, bobbedY, now);
    ringFront->draw(x, bobbedY, now);
}

void NekoCharacter::drawHead(Int x, Int y, Int now) {
    head->draw(x, y, now);
    brows->draw(x + 24, y + 38, now);
    eyes->draw(x + 24, y + 38, now);
    mouth->draw(x + 24, y + 102, now);
}

}  // namespace qm
