#include "shell/Backdrop.h"
#include "scenario/ScriptedHeadless.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {
namespace {

using platform::DrawKind;
using platform::DrawRecord;

class BackdropTest : public testing::ScriptedFixture {
protected:
    void SetUp() override {
        ScriptedFixture::SetUp();
        for (std::size_t k = 0; k < backgrounds.size(); ++k) {
            backgrounds[k] = platform::_makeTex("res/back(" + std::to_string(k) + ").jpg");
        }
    }

    // Draws the backdrop for `index` at clock `ms` and returns its one draw, if any.
    std::optional<DrawRecord> drawAt(std::int64_t ms, std::int64_t index) {
        headless().setClock(ms);
        const std::size_t before = headless().draws().size();
        drawBackdropIndex(index);
        const auto& draws = headless().draws();
        EXPECT_LE(draws.size(), before + 1);
        if (draws.size() == before) return std::nullopt;
        const DrawRecord& d = draws.back();
        EXPECT_EQ(d.kind, DrawKind::Tex);
        EXPECT_EQ(d.dstX, 0);
        EXPECT_EQ(d.dstY, 0);
        EXPECT_EQ(d.dstW, 1280);
        EXPECT_EQ(d.dstH, 960);
        EXPECT_EQ(d.srcW, 640);
        EXPECT_EQ(d.srcH, 480);
        return d;
    }
};

TEST_F(BackdropTest, FadesOutTheOldPictureThenInTheNewOneThenSettles) {
    ASSERT_TRUE(drawAt(10000, 0));  // settled on picture 0; the fade clock starts here
    struct Step {
        std::int64_t msAfter;
        const char* path;
        platform::Colour colour;
    };
    const Step steps[] = {
        {16, "res/back(0).jpg", 0xFBFFFFFF},    // s = 0.016: a = 4
        {500, "res/back(0).jpg", 0x80FFFFFF},   // a = 127
        {1000, "res/back(0).jpg", 0x00FFFFFF},  // fully transparent at s = 1
        {1004, "res/back(4).jpg", 0x01FFFFFF},  // the new picture from transparent
        {1500, "res/back(4).jpg", 0x7FFFFFFF},
        {2000, "res/back(4).jpg", platform::OpaqueWhite},  // s = 2 still fades (at full opacity)
    };
    for (const Step& step : steps) {
        const auto d = drawAt(10000 + step.msAfter, 4);
        ASSERT_TRUE(d) << step.msAfter;
        EXPECT_EQ(d->path, step.path) << step.msAfter;
        EXPECT_EQ(d->colour, step.colour) << step.msAfter;
        EXPECT_EQ(backdropShown, 0);
    }
    const auto settled = drawAt(12001, 4);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->path, "res/back(4).jpg");
    EXPECT_EQ(settled->colour, platform::OpaqueWhite);
    EXPECT_EQ(backdropShown, 4);
    // From then on the picture is drawn unchanged and the fade clock follows.
    EXPECT_EQ(drawAt(50000, 4)->colour, platform::OpaqueWhite);
    EXPECT_EQ(backdropFadeStart, 50000);
}

TEST_F(BackdropTest, ReturningToTheShownPictureMidFadeDrawsItAtOnce) {
    drawAt(0, 2);  // the first frame may show any picture: index 2 is not shown yet
    backdropShown = 2;
    drawAt(100, 2);
    EXPECT_EQ(drawAt(700, 3)->path, "res/back(2).jpg");
    EXPECT_EQ(drawAt(1600, 5)->path, "res/back(5).jpg");  // the newest index fades in
    const auto back = drawAt(1700, 2);
    EXPECT_EQ(back->path, "res/back(2).jpg");
    EXPECT_EQ(back->colour, platform::OpaqueWhite);
    EXPECT_EQ(backdropFadeStart, 1700);
}

TEST_F(BackdropTest, AChangeSeenAfterMoreThan1000SecondsDrawsNothingUntilTheIndexReturns) {
    drawAt(0, 0);
    EXPECT_FALSE(drawAt(1000001, 1));
    EXPECT_FALSE(drawAt(1005000, 1));
    EXPECT_EQ(backdropShown, 0);
    EXPECT_EQ(drawAt(1006000, 0)->colour, platform::OpaqueWhite);
}

}  // namespace
}  // namespace qm
