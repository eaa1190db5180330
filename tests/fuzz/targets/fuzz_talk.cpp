// The status panel with an arbitrary talk line: splitting it at "・" gives
// fields that join back to the line, and typing it out, with whatever it holds
// as the face digit, draws without a crash for as long as a line stands.
#include "FuzzSupport.h"

#include "panel/StatusPanel.h"
#include "platform/platform.h"

#include <memory>

using namespace qm::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessBackend& backend = qm::fuzz::headless();
    static auto panel = std::make_shared<qm::StatusPanel>();
    qm::fuzz::Bytes in(data, size);
    const auto lives = static_cast<Int>(static_cast<std::int8_t>(in.byte()));
    const Int frames = in.byte();
    panel->line = in.restAsUtf16();
    panel->splitLine();

    std::u16string joined;
    for (std::size_t i = 0; i < panel->lineFields.size(); ++i) {
        if (i > 0) joined += u"・";
        joined += panel->lineFields[i];
    }
    if (joined != panel->line) qm::fuzz::fail("the fields do not join back to the line");

    // The face digit of the line (its fourth field) reaches the cat as it stands.
    const std::u16string code = panel->lineFields.size() > 3 ? panel->lineFields[3] : u"";
    panel->cat->setExpression(code, lives, _sysTime());
    panel->talkFrames = 0;
    for (Int f = 0; f < frames; ++f) {
        panel->draw(128, 128, 12, 600 + f, 10.0, lives);
        panel->drawCat(128, 128);
        backend.advanceClock(17);
        _render(FrameRate);
    }
    return 0;
}
