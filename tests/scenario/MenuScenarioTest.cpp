#include "scenario/ScenarioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

using platform::Int;
using testing::ScenarioFixture;

class MenuScenario : public ScenarioFixture {
protected:
    // Runs `menus` and closes the window at the next _act.
    void runMenus(const std::vector<Buttons>& menus) {
        EXPECT_EQ(run(menus, {}, static_cast<Int>(menus.size())), 0);
    }

    Int played(const std::string& path) {
        const auto& sounds = headless().sounds();
        return std::count_if(sounds.begin(), sounds.end(),
                             [&](const auto& s) { return s.op == "play" && s.path == path; });
    }

    // The entry under the menu cursor in each presented frame (-1: no cursor).
    std::vector<Int> cursorEntries() {
        std::vector<Int> entries;
        for (const auto& frame : menuFrames) {
            Int entry = -1;
            for (const auto& d : frame) {
                if (d.path == "res/icons.png" && d.dstX == 160)
                    entry = (static_cast<Int>(d.dstY) - 288) / 64;
            }
            entries.push_back(entry);
        }
        return entries;
    }

    // Title and cursor-speed menu confirmed with fresh presses; the next _act
    // is the difficulty menu's first frame.
    static std::vector<Buttons> toDifficulty() {
        return {{PadButton::Enter}, {}, {PadButton::Enter}};
    }

    static std::vector<Buttons> plus(std::vector<Buttons> a, const std::vector<Buttons>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(MenuScenario, EnterHeldFromTheTitleDoesNotConfirmTheNextMenu) {
    std::vector<Buttons> held(8, Buttons{PadButton::Enter});
    runMenus(held);
    EXPECT_EQ(pf->menuModes,
              (std::vector<MenuPanelMode>(
                  7, MenuPanelMode::CursorSpeed)));  // seven frames of the cursor-speed menu
    EXPECT_EQ(played("res/decision21.wav"), 1);
    EXPECT_TRUE(pf->difficultiesApplied.empty());
}

TEST_F(MenuScenario, AFreshPressConfirmsEachScreenAndTheTitleTakesOnlyEnter) {
    runMenus({{PadButton::A}, {}, {PadButton::Enter}, {}, {PadButton::Enter}, {}});
    // Title twice (A does nothing there), then one frame of each menu.
    using enum MenuPanelMode;
    EXPECT_EQ(pf->menuModes, (std::vector<MenuPanelMode>{Title, Title, CursorSpeed, Difficulty}));
    EXPECT_EQ(played("res/decision21.wav"), 2);
    // The option tune starts on leaving the title.
    EXPECT_EQ(pf->bgm.front(), BgmTrack::Option);
}

TEST_F(MenuScenario, CursorSpeedWrapsAndItsChoiceDrivesTheCursorRepeat) {
    std::vector<Buttons> menus{{PadButton::Enter},
                               {},
                               {PadButton::Up},
                               {},
                               {PadButton::Down},
                               {},
                               {PadButton::Up},
                               {},
                               {PadButton::Up, PadButton::Down},
                               {PadButton::Enter},
                               {PadButton::A}};
    const Int result = run(menus, [&](Int k) {
        if (k == 1) hold(PadButton::Right, true);
        if (k == 30) headless().closeWindow();
    });
    EXPECT_EQ(result, 0);
    // OSOI, Up: HAYAI, Down: OSOI, Up: HAYAI, Up with Down: no change.
    EXPECT_EQ(cursorEntries(), (std::vector<Int>{0, 2, 2, 0, 0, 2, 2, 2}));
    EXPECT_EQ(pf->difficultiesApplied, (std::vector<Int>{0}));
    // HAYAI repeats a held direction at held counts 1, 9, 11, 13 and so on.
    std::vector<Int> moved;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].moves > 0) moved.push_back(static_cast<Int>(i) + 1);
    }
    EXPECT_EQ(moved, (std::vector<Int>{1, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}));
}

TEST_F(MenuScenario, SixDownsOnMuriRevealTheThirdDifficultyEvenWithAStepUpBetween) {
    const auto before = plus(
        toDifficulty(), taps({PadButton::Down, PadButton::Down, PadButton::Down, PadButton::Down,
                              PadButton::Down, PadButton::Down, PadButton::Up, PadButton::Down}));
    runMenus(before);  // five counted Downs: nothing yet
    EXPECT_FALSE(thirdDifficultyUnlocked);
    EXPECT_EQ(
        std::count(pf->menuModes.begin(), pf->menuModes.end(), MenuPanelMode::DifficultyUnlocked),
        0);
    EXPECT_EQ(played("res/bomb1.wav"), 0);

    restart();
    runMenus(plus(before, taps({PadButton::Down, PadButton::Enter})));
    EXPECT_TRUE(thirdDifficultyUnlocked);
    EXPECT_EQ(played("res/bomb1.wav"), 1);
    EXPECT_EQ(played("res/chime00.wav"), 1);
    // The revealing frame still shows two entries but its cursor is on the third.
    // Menu frame 0 is the cursor-speed menu (act 2); act a >= 4 presents frame a - 3.
    const std::size_t reveal = before.size() + 1 - 3;
    EXPECT_EQ(pf->menuModes[reveal], MenuPanelMode::Difficulty);
    EXPECT_EQ(pf->menuModes[reveal + 1], MenuPanelMode::DifficultyUnlocked);
    EXPECT_EQ(cursorEntries()[reveal], 2);
    EXPECT_EQ(pf->difficultiesApplied, (std::vector<Int>{2}));
}

TEST_F(MenuScenario, LeavingWithBStartsTheCountAgain) {
    const auto fiveOnMuri = taps({PadButton::Down, PadButton::Down, PadButton::Down,
                                  PadButton::Down, PadButton::Down, PadButton::Down});
    auto menus = plus(plus(toDifficulty(), fiveOnMuri), taps({PadButton::B, PadButton::Enter}));
    menus = plus(menus, fiveOnMuri);  // five again: a carried count would reveal here
    runMenus(menus);
    EXPECT_FALSE(thirdDifficultyUnlocked);
    // The cursor-speed menu came back on its first entry.
    const auto modes = pf->menuModes;
    EXPECT_NE(std::find(modes.begin() + 2, modes.end(), MenuPanelMode::CursorSpeed), modes.end());
    restart();
    runMenus(plus(menus, taps({PadButton::Down})));
    EXPECT_TRUE(thirdDifficultyUnlocked);
}

TEST_F(MenuScenario, OnceRevealedTheNextRunOffersThreeEntriesAtOnceWithoutSounds) {
    thirdDifficultyUnlocked = true;
    runMenus(plus(toDifficulty(), taps({PadButton::Down, PadButton::Down, PadButton::Down})));
    EXPECT_EQ(pf->menuModes[1], MenuPanelMode::DifficultyUnlocked);
    EXPECT_EQ(cursorEntries().back(), 2);  // no further than the last entry
    EXPECT_EQ(played("res/bomb1.wav"), 0);
}

TEST_F(MenuScenario, AOnTheDifficultyMenusFirstFramePicksTheFirstEntry) {
    run(toPlay(), [&](Int) { headless().closeWindow(); });
    EXPECT_EQ(pf->difficultiesApplied, (std::vector<Int>{0}));
    EXPECT_EQ(pf->menuModes, (std::vector<MenuPanelMode>{MenuPanelMode::CursorSpeed}));
}

}  // namespace
}  // namespace qm
