// Whole runs of runGame on the scripted headless backend: a play object whose
// state, speed, lives and step flags the test sets and whose actions and
// draws it counts, a pad script per frame and a log of every play frame.
#pragma once

#include "panel/MenuPanel.h"
#include "play/Playfield.h"
#include "scenario/ScriptedHeadless.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"
#include "shell/RankingBoard.h"
#include "shell/RunGame.h"
#include "support/CodePrinting.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

using platform::Int;

// A music call the shell made: a tune started, or (nullopt) a stop.
using BgmCall = std::optional<BgmTrack>;
inline constexpr BgmCall BgmStop{};

// The real play object with the rules the shell does not own replaced by
// values the test sets, and the calls the shell makes counted.
class FakePlayfield : public Playfield {
public:
    // Set by the test.
    PlayState state = PlayState::Playing;
    Int speedValue = 256;
    Int livesValue = 3;
    Int defusedValue = 0;
    double secondsValue = 0.0;
    StepFlags flags{true, true};

    // Counted.
    Int ticks = 0;
    std::vector<std::pair<Int, Int>> moves;
    std::vector<Int> shifts;
    Int opens = 0;
    Int flagsPlaced = 0;
    Int fastForwards = 0;
    Int statusPanels = 0;
    Int shiftFrames = 0;
    std::vector<MenuPanelMode> menuModes;
    std::vector<Int> difficultiesApplied;
    std::vector<BgmCall> bgm;
    bool began = false;

    PlayState playState() override { return state; }
    Int speed() const override { return speedValue; }
    Int lives() const override { return livesValue; }
    Int defused() const override { return defusedValue; }
    double realSeconds() const override { return secondsValue; }
    StepFlags stepEvents() override { return flags; }
    void beginPlay() override { began = true; }
    void tick() override { ++ticks; }
    void moveCursor(Int dx, Int dy) override { moves.emplace_back(dx, dy); }
    void shiftRow(Int d) override { shifts.push_back(d); }
    void openAtCursor() override { ++opens; }
    void flagAtCursor() override { ++flagsPlaced; }
    void noteFastForward(Int) override { ++fastForwards; }
    void applyDifficulty(Int d) override {
        difficultiesApplied.push_back(d);
        Playfield::applyDifficulty(d);
    }
    void drawPlayScreen() override {}
    void drawStatusPanel() override { ++statusPanels; }
    void drawShiftFrame() override { ++shiftFrames; }
    void drawMenu(MenuPanelMode mode) override { menuModes.push_back(mode); }
    void playBgmLoop(BgmTrack track) override { bgm.push_back(track); }
    void stopBgm() override { bgm.push_back(BgmStop); }
};

// What one presented play frame did.
struct PlayFrame {
    Int ticks = 0;
    Int moves = 0;
    Int shifts = 0;
    Int statusPanels = 0;
    Int shiftFrames = 0;
    std::vector<platform::DrawRecord> draws;
    std::vector<std::string> plays;  // effects started
    RankingState boardState = RankingState::Idle;
};

class ScenarioFixture : public ScriptedFixture {
protected:
    using Buttons = std::set<Int>;

    void SetUp() override {
        ScriptedFixture::SetUp();
        pf.reset();
        menuFrames.clear();
        frames.clear();
        presentedAtClose = -1;
        seen = {};
        soundsSeen = 0;
        menuFramesSeen = 0;
        playStartAct = 0;
        rankingBoard = std::make_shared<RankingBoard>();
        rankingBoard->setDefaults();
    }

    // A fresh backend, board and log, for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    // Title (Enter), cursor-speed menu (Enter) and difficulty menu (A), one
    // fresh press each: the play's first frame is the fifth _act.
    static std::vector<Buttons> toPlay() {
        return {{PadButton::Enter}, {}, {PadButton::Enter}, {PadButton::A}};
    }

    // Each element is one press (one frame) followed by a release (another).
    static std::vector<Buttons> taps(const std::vector<Int>& buttons) {
        std::vector<Buttons> script;
        for (Int b : buttons) {
            script.push_back({b});
            script.push_back({});
        }
        return script;
    }

    // Runs one run: the acts before play hold `menus` in turn; in play,
    // `onPlay(k)` runs at the _act of play frame k (1 for the first) and may
    // set the pad and the fake's values. Closes the window after `limit` acts.
    Int run(std::vector<Buttons> menus, std::function<void(Int k)> onPlay = {}, Int limit = 5000) {
        headless().script = [this, menus = std::move(menus), onPlay, limit](Int act) {
            if (act > limit) {
                if (presentedAtClose < 0) presentedAtClose = headless().framesPresented();
                headless().closeWindow();
            }
            if (!pf || !pf->began) {
                if (headless().framesPresented() > menuFramesSeen) {
                    menuFrames.push_back(headless().lastFrame());
                    menuFramesSeen = headless().framesPresented();
                }
                headless().releaseAll();
                if (act <= static_cast<Int>(menus.size())) {
                    for (Int b : menus[static_cast<std::size_t>(act - 1)])
                        headless().setButton(b, true);
                }
                return;
            }
            if (playStartAct == 0) {
                playStartAct = act;
                soundsSeen = headless().sounds().size();  // the menus' sounds are not the play's
            }
            const Int k = act - playStartAct + 1;
            if (k > 1) logFrame();
            if (onPlay) onPlay(k);
        };
        const Int result = runGame([this] {
            pf = std::make_shared<FakePlayfield>();
            return pf;
        });
        return result;
    }

    void hold(Int button, bool down) { headless().setButton(button, down); }

    // Closes the window now, noting how many frames had been presented.
    void closeNow() {
        presentedAtClose = headless().framesPresented();
        headless().closeWindow();
    }

    Int presentedAtClose = -1;

    std::vector<std::vector<platform::DrawRecord>> menuFrames;  // title and menu frames
    std::vector<PlayFrame> frames;                              // frames[k - 1]: play frame k
    std::shared_ptr<FakePlayfield> pf;

private:
    void logFrame() {
        PlayFrame f;
        f.ticks = pf->ticks - seen.ticks;
        f.moves = static_cast<Int>(pf->moves.size()) - seen.moves;
        f.shifts = static_cast<Int>(pf->shifts.size()) - seen.shifts;
        f.statusPanels = pf->statusPanels - seen.statusPanels;
        f.shiftFrames = pf->shiftFrames - seen.shiftFrames;
        f.draws = headless().lastFrame();
        const auto& sounds = headless().sounds();
        for (; soundsSeen < sounds.size(); ++soundsSeen) {
            if (sounds[soundsSeen].op == "play") f.plays.push_back(sounds[soundsSeen].path);
        }
        f.boardState = rankingBoard->state;
        seen = {pf->ticks, static_cast<Int>(pf->moves.size()), static_cast<Int>(pf->shifts.size()),
                pf->statusPanels, pf->shiftFrames};
        frames.push_back(std::move(f));
    }

    struct Seen {
        Int ticks = 0, moves = 0, shifts = 0, statusPanels = 0, shiftFrames = 0;
    } seen;
    std::size_t soundsSeen = 0;
    Int menuFramesSeen = 0;
    Int playStartAct = 0;
};

}  // namespace qm::testing
