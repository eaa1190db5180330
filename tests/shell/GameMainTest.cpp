/*
 * Tests the shell's startup and main entry on the scripted headless backend: the window, menu bar,
 * default key bindings and volume that setUpMainWindow installs; the config commands that wait for
 * one key and bind it alone to a pad button; Exit from the menu bar; and whole gameMain runs ended
 * by Exit or by a close during the opening. Each test queues menu commands or sets keys through
 * the fixture's per-_act script, and the next _act call acts on them.
 */
#include "shell/GameMain.h"
#include "platform/PadState.h"
#include "scenario/ScriptedHeadless.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"
#include "shell/RankingBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using platform::Int;
namespace scan = platform::scan;

class GameMainTest : public testing::ScriptedFixture {};

// Flattens a popup's entries to (id, label) pairs so a whole menu compares in one EXPECT_EQ;
// nested popups are not followed.
std::vector<std::pair<Int, std::u16string>> items(const platform::Menu& menu) {
    std::vector<std::pair<Int, std::u16string>> found;
    for (const auto& item : menu.items) found.emplace_back(item.id, item.label);
    return found;
}

TEST_F(GameMainTest, TheWindowHasItsMenuBarDefaultKeysAndVolume) {
    setUpMainWindow();
    ASSERT_TRUE(mainWindow);
    EXPECT_EQ(mainWindow->caption, u"Quibblemoor");
    EXPECT_EQ(mainWindow->width, 1280);
    EXPECT_EQ(mainWindow->height, 960);
    ASSERT_TRUE(mainWindow->menu);
    const auto& bar = *mainWindow->menu;
    ASSERT_EQ(bar.items.size(), 2u);
    EXPECT_EQ(bar.items[0].label, u"S&ystem");
    EXPECT_EQ(bar.items[1].label, u"C&onfig");
    using Items = std::vector<std::pair<Int, std::u16string>>;
    EXPECT_EQ(items(*bar.items[0].popup), (Items{{1, u"E&xit"}}));
    EXPECT_EQ(
        items(*bar.items[1].popup),
        (Items{{4097, u"A&"}, {4098, u"B&"}, {4099, u"C&"}, {4100, u"S&hift"}, {4101, u"E&nter"}}));
    auto& h = headless();
    EXPECT_EQ(h.keysOf(PadButton::A), (std::vector<Int>{scan::Z}));
    EXPECT_EQ(h.keysOf(PadButton::Enter), (std::vector<Int>{scan::Return}));
    EXPECT_EQ(h.keysOf(PadButton::Shift),
              (std::vector<Int>{scan::LeftShift, scan::RightShift, scan::S}));
    EXPECT_EQ(h.keysOf(PadButton::Restart), (std::vector<Int>{scan::Esc, scan::R}));
    EXPECT_EQ(h.cfgOf(PadButton::Shift), 5);
    EXPECT_EQ(h.cfgOf(PadButton::Enter), 7);
    EXPECT_EQ(h.mainVolume(), 0.8);
    EXPECT_EQ(h.samplerMode(), 0);
}

TEST_F(GameMainTest, EachConfigItemBindsTheNextKeyAloneAndConfirms) {
    struct Case {
        Int id;
        Int button;
        Int key;
    };
    // The cases share one window and run in order, so each binding stays in force for later cases
    // and for the closing Z/X check, where BindA has moved A to X.
    const Case cases[] = {{MenuCommand::BindA, PadButton::A, scan::X},
                          {MenuCommand::BindB, PadButton::B, scan::A},
                          {MenuCommand::BindC, PadButton::C, 100},  // the highest code taken
                          {MenuCommand::BindShift, PadButton::Shift, scan::D},
                          {MenuCommand::BindEnter, PadButton::Enter, scan::Space}};
    setUpMainWindow();
    auto& h = headless();
    const auto restartKeys = h.keysOf(PadButton::Restart);
    for (const Case& c : cases) {
        // The key is pressed only after a few empty polls of the wait, and a
        // key beyond 100 is never taken.
        h.setKey(150, true);
        const Int start = h.actCalls();
        h.script = [&](Int act) {
            // With start = 20, the key first goes down at act 24, so the wait inside this single
            // _act polls several times before it sees a key.
            if (act > start + 3) h.setKey(c.key, true);
        };
        const Int presented = h.framesPresented();
        h.queueMenuCommand(c.id);
        EXPECT_TRUE(platform::_act());
        EXPECT_EQ(h.keysOf(c.button), (std::vector<Int>{c.key})) << c.id;
        EXPECT_EQ(h.framesPresented(), presented);  // the wait presents nothing
        ASSERT_FALSE(h.notices().empty());
        EXPECT_EQ(h.notices().back().text, u"Complete!");
        EXPECT_EQ(h.notices().back().caption, u"config");
        EXPECT_EQ(h.notices().back().kind, 64);
        h.script = nullptr;
        h.releaseAll();
        h.setKey(150, false);
        for (Int k = 0; k < 5; ++k) platform::_act();
    }
    EXPECT_EQ(h.notices().size(), 5u);
    EXPECT_EQ(h.keysOf(PadButton::Restart), restartKeys);
    // Z no longer acts as A; X does.
    h.setKey(scan::Z, true);
    platform::_act();
    // The default key Z was replaced rather than joined: with Z held A reads 0, with X held it
    // reads 1.
    EXPECT_EQ(platform::_pad(0, PadButton::A), 0);
    h.setKey(scan::X, true);
    platform::_act();
    EXPECT_EQ(platform::_pad(0, PadButton::A), 1);
}

TEST_F(GameMainTest, ClosingTheWindowDuringTheKeyWaitBindsNothingUsableAndStillConfirms) {
    setUpMainWindow();
    auto& h = headless();
    h.script = [&](Int act) {
        if (act == 5) h.closeWindow();
    };
    h.queueMenuCommand(MenuCommand::BindA);
    EXPECT_FALSE(platform::_act());
    // The wait ended by the close still binds a code, 0, as A's only key, and still shows the one
    // confirming notice.
    EXPECT_EQ(h.keysOf(PadButton::A), (std::vector<Int>{0}));
    EXPECT_EQ(h.notices().size(), 1u);
}

TEST_F(GameMainTest, ExitClosesTheWindow) {
    setUpMainWindow();
    headless().queueMenuCommand(MenuCommand::Exit);
    EXPECT_FALSE(platform::_act());
    EXPECT_TRUE(mainWindow->closed);
    EXPECT_FALSE(platform::_act());
}

TEST_F(GameMainTest, ExitDuringPlayEndsTheProgram) {
    auto& h = headless();
    // Skip the opening with A, leave the title and both menus with fresh
    // presses, play a while, then choose Exit from the menu bar.
    h.script = [&](Int act) {
        // Releasing everything at every act turns each setButton into a one-frame press, so acts 3
        // and 5 are two fresh Enter presses, not one long hold.
        h.releaseAll();
        if (act == 1) h.setButton(PadButton::A, true);
        if (act == 3 || act == 5) h.setButton(PadButton::Enter, true);
        if (act == 6) h.setButton(PadButton::A, true);
        if (act == 60) h.queueMenuCommand(MenuCommand::Exit);
        // Bounds the run so a test whose Exit is ignored still ends.
        if (act > 200) h.closeWindow();  // only if Exit did nothing
    };
    gameMain();
    // Exit queued at act 60 must end gameMain long before the act-200 fallback, after it has
    // presented frames of play.
    EXPECT_LT(h.actCalls(), 100);
    EXPECT_GT(h.framesPresented(), 50);
    EXPECT_FALSE(mainWindow);  // released at the end
    EXPECT_FALSE(rankingBoard);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(GameMainTest, AWindowClosedDuringTheOpeningStillStartsOneRunThatEndsAtOnce) {
    auto& h = headless();
    h.script = [&](Int act) {
        if (act == 10) h.closeWindow();
    };
    gameMain();
    EXPECT_EQ(h.framesPresented(), 10);
    // Ten presented frames come from the opening; the later stages each call _act once, find the
    // window closed and return without presenting, giving four more calls.
    EXPECT_EQ(h.actCalls(), 10 + 4);  // the title, the two menus and the play loop each ask once
}

}  // namespace
}  // namespace qm
