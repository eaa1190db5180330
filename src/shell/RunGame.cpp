#include "shell/RunGame.h"

#include "kit/Animations.h"
#include "panel/MenuPanel.h"
#include "platform/platform.h"
#include "play/Playfield.h"
#include "shell/Backdrop.h"
#include "shell/CursorRepeat.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"
#include "shell/RankingBoard.h"
#include "shell/ScreenTint.h"

#include <string>

namespace qm {

using namespace platform;

namespace {

constexpr double TickUnit = 256.0;           // scroll units per tick of one logical pixel
constexpr double FastAdvanceRate = 15360.0;  // units per second while C is held
constexpr Int RevealCount = 6;               // Downs on the second entry that reveal the third
constexpr Int GameOverFrames = 360;
constexpr Int StrikeFrame = 300;
constexpr Int ClearFrames = 300;
constexpr Int HandedOff = -2;

bool pressed(Int button) { return _pad(0, button) == 1; }

SndRef loadEffect(const std::string& path) {
    SndRef sound = _makeSnd(path, false);
    _sndVolume(sound, 0.8);
    return sound;
}

std::array<TexRef, 10> loadBackgrounds() {
    std::array<TexRef, 10> pictures;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        pictures[k] = _makeTex("res/back(" + std::to_string(k) + ").jpg");
    }
    return pictures;
}

std::shared_ptr<Playfield> makeRunPlayfield(const PlayfieldMaker& make) {
    std::shared_ptr<Playfield> playfield = make();
    playfield->setOrigin(64, 64);
    return playfield;
}

// The objects of one run, created in this order and released when it ends
// (all but the backgrounds, which stay until the next run replaces them).
struct Run {
    explicit Run(const PlayfieldMaker& make)
        : playfield(makeRunPlayfield(make)), sndDecision(loadEffect("res/decision21.wav")),
          sndBomb1(loadEffect("res/bomb1.wav")), sndChime(loadEffect("res/chime00.wav")),
          menuCursor(std::make_shared<IconBobAnim>()) {
        backgrounds = loadBackgrounds();
        gameOverAnim = std::make_shared<GameOverAnim>();
        clearAnim1 = std::make_shared<ClearAnim1>();
        clearAnim2 = std::make_shared<ClearAnim2>();
        howToPlayAnim = std::make_shared<HowToPlayAnim>();
        sndStrike = loadEffect("res/strike1.wav");
    }

    std::shared_ptr<Playfield> playfield;
    CursorRepeat cursorRepeat;
    SndRef sndDecision;
    SndRef sndBomb1;
    SndRef sndChime;
    std::shared_ptr<IconBobAnim> menuCursor;
    std::shared_ptr<GameOverAnim> gameOverAnim;
    std::shared_ptr<ClearAnim1> clearAnim1;
    std::shared_ptr<ClearAnim2> clearAnim2;
    std::shared_ptr<HowToPlayAnim> howToPlayAnim;
    SndRef sndStrike;
    ScreenTint tint;

    // Play state.
    double scrollAccumulator = 0.0;
    StepFlags stepFlags{true, true};
    bool gameOverStarted = false;
    Int gameOverCounter = GameOverFrames;
    bool clearStarted = false;
    Int clearCounter = ClearFrames;
    Int lastClock = 0;
    double frameSeconds = 0.0;
};

// ---- Title and menus -------------------------------------------------------

// The backdrop, the run's play screen and the how-to-play animation lie under
// every title and menu frame.
void drawSharedLayers(Run& run) {
    drawBackdrop(*run.playfield);
    run.playfield->drawPlayScreen();
    run.howToPlayAnim->draw(0, 128);
}

void drawMenuCursor(Run& run, Int entry) { run.menuCursor->draw(160, 288 + 64 * entry); }

// Each screen is left without presenting a frame, so the press that leaves
// one reads a held count above 1 on the next and never confirms it too.
void runTitle(Run& run) {
    while (true) {
        if (!_act()) return;
        if (pressed(PadButton::Enter)) {
            _sndPlay(run.sndDecision);
            return;
        }
        drawSharedLayers(run);
        rankingBoard->update();
        run.playfield->drawMenu(MenuPanelMode::Title);
        _render(FrameRate);
    }
}

void runCursorSpeedMenu(Run& run) {
    Int choice = 0;
    while (true) {
        if (!_act()) return;
        if (pressed(PadButton::Enter) || pressed(PadButton::A)) {
            _sndPlay(run.sndDecision);
            run.cursorRepeat.setLevel(choice);
            return;
        }
        drawSharedLayers(run);
        run.playfield->drawMenu(MenuPanelMode::CursorSpeed);
        if (pressed(PadButton::Up)) choice = (choice + 2) % 3;
        if (pressed(PadButton::Down)) choice = (choice + 1) % 3;
        drawMenuCursor(run, choice);
        rankingBoard->update();
        _render(FrameRate);
    }
}

// Returns false when the player goes back to the cursor-speed menu.
bool runDifficultyMenu(Run& run) {
    Int choice = 0;
    Int last = thirdDifficultyUnlocked ? 2 : 1;
    // Once revealed, the countdown starts below 0 and only falls, so it never reveals again.
    Int revealCountdown = thirdDifficultyUnlocked ? -RevealCount : RevealCount;
    while (true) {
        if (!_act()) return true;
        if (pressed(PadButton::Enter) || pressed(PadButton::A)) {
            _sndPlay(run.sndDecision);
            run.playfield->applyDifficulty(choice);
            return true;
        }
        if (pressed(PadButton::B)) return false;
        drawSharedLayers(run);
        run.playfield->drawMenu(last == 1 ? MenuPanelMode::Difficulty
                                          : MenuPanelMode::DifficultyUnlocked);
        if (pressed(PadButton::Up)) choice = _clampInt(choice - 1, 0, last);
        if (pressed(PadButton::Down)) {
            if (choice == 1) {
                revealCountdown -= 1;
                if (revealCountdown == 0) {
                    last = 2;
                    _sndPlay(run.sndBomb1);
                    _sndPlay(run.sndChime);
                    thirdDifficultyUnlocked = true;
                }
            }
            choice = _clampInt(choice + 1, 0, last);
        }
        drawMenuCursor(run, choice);
        rankingBoard->update();
        _render(FrameRate);
    }
}

void runMenus(Run& run) {
    bool menusDone = false;
    while (!menusDone) {
        runCursorSpeedMenu(run);
        menusDone = runDifficultyMenu(run);
    }
}

// ---- Play loop ---------------------------------------------------------------

void readInput(Run& run) {
    Playfield& pf = *run.playfield;
    if (_pad(0, PadButton::Shift) < 1) {
        if (run.cursorRepeat.shouldMove(_pad(0, PadButton::Right))) pf.moveCursor(1, 0);
        if (run.cursorRepeat.shouldMove(_pad(0, PadButton::Left))) pf.moveCursor(-1, 0);
        if (run.cursorRepeat.shouldMove(_pad(0, PadButton::Up))) pf.moveCursor(0, -1);
        if (run.cursorRepeat.shouldMove(_pad(0, PadButton::Down))) pf.moveCursor(0, 1);
    } else {
        // Rotation takes only the first frame of a press: no auto-repeat.
        if (pressed(PadButton::Right)) pf.shiftRow(1);
        if (pressed(PadButton::Left)) pf.shiftRow(-1);
    }
    if (pressed(PadButton::A)) pf.openAtCursor();
    if (pressed(PadButton::B)) pf.flagAtCursor();
    if (_pad(0, PadButton::C) >= 1) {
        // Becomes ticks in the next frame's advance.
        run.scrollAccumulator += run.frameSeconds * FastAdvanceRate;
        pf.noteFastForward(Playfield::FastAdvanceHeld);
    }
}

// The scroll follows real time: a slow frame is made up by several ticks in
// the next, with no cap.
void advance(Run& run) {
    Playfield& pf = *run.playfield;
    pf.countFrame();
    // Speeds are given per frame at the game's frame rate.
    run.scrollAccumulator +=
        static_cast<double>(pf.speed()) * static_cast<double>(FrameRate) * run.frameSeconds;
    while (run.scrollAccumulator >= TickUnit) {
        run.scrollAccumulator -= TickUnit;
        pf.tick();
    }
    if (run.stepFlags.input) readInput(run);
}

Int tintTarget(Int lives) {
    switch (lives) {
    case 0:
        return 255;
    case 1:
        return 128;
    case 2:
        return 64;
    default:
        return 0;
    }
}

void drawPlayFrame(Run& run) {
    Playfield& pf = *run.playfield;
    drawBackdrop(pf);
    run.tint.fadeAndDraw(tintTarget(pf.lives()));
    pf.drawPlayScreen();
    run.howToPlayAnim->draw(0, 128);
    if (_pad(0, PadButton::Shift) >= 1) pf.drawShiftFrame();
}

void handOff(Run& run) {
    Playfield& pf = *run.playfield;
    const Int score = pf.defused();
    const double seconds = pf.realSeconds();
    const Int difficulty = pf.difficulty();
    rankingBoard->insert(score, seconds, difficulty);
    pf.stopBgm();
    pf.playBgmLoop(BgmTrack::Option);
}

bool endingStarted(const Run& run) { return run.gameOverStarted || run.clearStarted; }

// The states that end the run: neither advance nor input comes after them.
bool isOver(PlayState state) {
    return state == PlayState::GameOver || state == PlayState::FinishedNoLives ||
           state == PlayState::Cleared;
}

void stepGameOver(Run& run) {
    // Two separate asks, as each may finish the run.
    if (!endingStarted(run) && (run.playfield->playState() == PlayState::GameOver ||
                                run.playfield->playState() == PlayState::FinishedNoLives)) {
        run.gameOverStarted = true;
        run.clearCounter = HandedOff;
    }
    if (run.gameOverStarted && run.gameOverCounter >= 0) {
        // A silent second (60 frames) before the strike and the animation.
        if (run.gameOverCounter == StrikeFrame) _sndPlay(run.sndStrike);
        if (run.gameOverCounter < StrikeFrame) run.gameOverAnim->draw(128, 320);
        run.gameOverCounter -= 1;
    }
    if (run.gameOverStarted && run.gameOverCounter == -1) {
        handOff(run);
        run.gameOverCounter = HandedOff;
    }
}

void stepClear(Run& run) {
    if (!endingStarted(run) && run.playfield->playState() == PlayState::Cleared) {
        run.clearStarted = true;
        run.gameOverCounter = HandedOff;
    }
    if (run.clearStarted && run.clearCounter >= 0) {
        run.clearAnim1->draw(128, 320);
        run.clearAnim2->draw(128, 320);
        run.clearCounter -= 1;
    }
    if (run.clearStarted && run.clearCounter == -1) {
        handOff(run);
        run.clearCounter = HandedOff;
    }
}

void nextFlags(Run& run) {
    Playfield& pf = *run.playfield;
    run.stepFlags = pf.stepEvents();
    if (!rankingBoard->isIdle()) run.stepFlags = StepFlags{false, false};
    const PlayState state = pf.playState();
    if (isOver(state)) {
        run.stepFlags = StepFlags{false, false};
    } else if (state == PlayState::GoalPassedNoLives) {
        run.stepFlags = StepFlags{true, false};
    }
}

// One frame; returns the run's result once it ends, -1 while it goes on.
Int playFrame(Run& run) {
    if (!_act()) return 0;
    if (run.stepFlags.advance) advance(run);
    if (pressed(PadButton::Restart) || rankingBoard->isFinished()) {
        rankingBoard->reset();
        return GameRestart;
    }
    drawPlayFrame(run);
    stepGameOver(run);
    stepClear(run);
    if (endingStarted(run) && run.gameOverCounter < 0 && run.clearCounter < 0) {
        rankingBoard->update();
    } else {
        run.playfield->drawStatusPanel();
    }
    nextFlags(run);
    _render(FrameRate);
    const Int now = _sysTime();
    run.frameSeconds = static_cast<double>(now - run.lastClock) / 1000.0;
    run.lastClock = now;
    return -1;
}

Int playLoop(Run& run) {
    run.playfield->stopBgm();
    run.playfield->playBgmLoop(BgmTrack::Play);
    run.playfield->beginPlay();
    run.lastClock = _sysTime();
    run.frameSeconds = 0.0;
    while (true) {
        const Int result = playFrame(run);
        if (result >= 0) return result;
    }
}

}  // namespace

Int runGame() {
    return runGame([] { return std::make_shared<Playfield>(); });
}

Int runGame(const PlayfieldMaker& makePlayfield) {
    Run run(makePlayfield);
    runTitle(run);
    // The option tune plays through both menus.
    run.playfield->playBgmLoop(BgmTrack::Option);
    runMenus(run);
    return playLoop(run);
}

}  // namespace qm
