// The window's draw log: what it draws again, under which sampling, and that a
// draw failing part-way through leaves the log as it was for the next present.
#include "platform/sdl/DrawLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace qm::platform;

namespace {

// A frame of four draws, each under its own sampling, held back from the second.
DrawLog heldFrame() {
    DrawLog log;
    log.setSampler(0);
    log.record(DrawRecord::rect(0, 0, 10, 10, 0xFF000000));
    log.setSampler(1);
    log.record(DrawRecord::texture(nullptr, 0, 0, 64, 64, 0, 0, 64, 64, 0xFFFFFFFF));
    log.holdFromLast();
    log.setSampler(0);
    log.record(DrawRecord::rect(5, 5, 10, 10, 0x80FF0000));
    log.record(DrawRecord::line(20, 20, u"text", 0xFFFFFFFF));
    log.setSampler(7);  // in force after the frame
    return log;
}

}  // namespace

TEST(DrawLog, DrawsAgainUnderEachDrawsSamplingAndRecordsNothingAnew) {
    for (const bool held : {false, true}) {
        DrawLog log = heldFrame();
        if (!held) log.endFrame();
        std::vector<Int> samplings;
        const DrawLog::Drawer draw = [&](const DrawRecord&) {
            EXPECT_TRUE(log.replaying());
            EXPECT_FALSE(log.holding()) << "a draw made again is not held back again";
            samplings.push_back(log.sampler());
        };
        if (held)
            log.drawHeldBack(draw);
        else
            log.drawLastFrameAgain(draw);
        EXPECT_EQ(samplings, (held ? std::vector<Int>{1, 0, 0} : std::vector<Int>{0, 1, 0, 0}));
        EXPECT_FALSE(log.replaying());
        EXPECT_FALSE(log.holding());
        EXPECT_EQ(log.sampler(), 7);
    }
}

TEST(DrawLog, AThrowDuringADrawLeavesTheLogAndTheSamplingAsTheyWere) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held back" : "last frame again");
        DrawLog log = heldFrame();
        if (!held) log.endFrame();
        int made = 0;
        const DrawLog::Drawer failing = [&](const DrawRecord&) {
            if (++made == 2) throw std::runtime_error("lost the renderer");
        };
        const auto replay = [&](const DrawLog::Drawer& draw) {
            held ? log.drawHeldBack(draw) : log.drawLastFrameAgain(draw);
        };
        EXPECT_THROW(replay(failing), std::runtime_error);
        EXPECT_FALSE(log.replaying()) << "draws after the throw would go unrecorded";
        EXPECT_EQ(log.sampler(), 7);
        EXPECT_EQ(log.holding(), held);
        EXPECT_EQ(log.drawing().size(), held ? 4u : 0u);
        EXPECT_EQ(log.lastDrawn().size(), held ? 0u : 4u);
        // The next present draws it all again.
        made = 0;
        replay([&](const DrawRecord&) { ++made; });
        EXPECT_EQ(made, held ? 3 : 4);
    }
}

// What lies under a draw that covers the frame opaque never shows: the held
// draws start from the last such cover, if one came after the hold began.
TEST(DrawLog, HeldDrawsStartFromTheLastOpaqueCover) {
    DrawLog log;
    log.record(DrawRecord::texture(nullptr, 0, 0, 64, 64, 0, 0, 64, 64, 0xFFFFFFFF));
    log.holdFromLast();
    log.record(DrawRecord::rect(0, 0, ScreenWidth, ScreenHeight, 0xFF000001));
    log.record(DrawRecord::rect(0, 0, ScreenWidth, ScreenHeight, 0x80000002));  // translucent
    log.record(DrawRecord::rect(1, 0, ScreenWidth, ScreenHeight, 0xFF000003));  // short of the edge
    std::vector<Colour> drawn;
    log.drawHeldBack([&](const DrawRecord& d) { drawn.push_back(d.colour); });
    EXPECT_EQ(drawn, (std::vector<Colour>{0xFF000001, 0x80000002, 0xFF000003}));
}
