// The play controller of one run: it owns the minefield and its segment records,
// the scroll, the cursor, the lives and score, the explosion and goal events, the
// music and everything the play screen draws. runGame creates one per run (before
// the title, which already shows its board), drives it frame by frame and releases
// it when the run ends. The panels receive its values as arguments.
//
// Units: the scroll counts logical pixels (one per tick); a row is 16 of them and a
// segment 20 rows; rows are absolute unless a name says ring row. Drawing is in
// window pixels of the 1280x960 surface, at twice the logical size.
#pragma once

#include "platform/platform.h"
#include "play/BoardDimmer.h"
#include "play/ExplosionList.h"
#include "play/MineBoard.h"
#include "play/PlayTypes.h"
#include "play/SegmentRecord.h"

#include <array>
#include <memory>

namespace qm {

class StaffRoll;
class MenuPanel;
enum class MenuPanelMode : Int;
enum class TalkCategory : Int;
class StatusPanel;
class HudFont;
class CursorAnim;
class GoalLineAnim;

class Playfield {
public:
    Playfield();
    virtual ~Playfield();
    Playfield(const Playfield&) = delete;
    Playfield& operator=(const Playfield&) = delete;

    // ---- Object and clock ----
    // Top-left corner of the board view in logical pixels; runGame sets (64, 64).
    virtual void setOrigin(Int x, Int y);
    // Starts the run's clock and says the opening line; called once when play starts.
    virtual void beginPlay();

    // ---- Segments and difficulty ----
    // Re-lays segments 1 and 2 as levels 1 and 2 of difficulty d (0, 1, 2) and
    // sets the opening segment's speed for it.
    virtual void applyDifficulty(Int d);
    virtual Int difficulty() const;
    // Lays ring segment i (0..2) as the level of the counter and records it.
    virtual void generateSegment(Int i);

    virtual void resetClock();
    // One frame of play time, counted only while lives remain.
    virtual void countFrame();
    virtual Int lives() const;
    virtual Int defused() const;
    // Scroll speed of the segment at the top of the view.
    virtual Int speed() const;
    // How the run stands. May finish the run (once).
    virtual PlayState playState();
    virtual SegmentRecord currentSegment() const;
    virtual SegmentRecord nextSegment() const;
    // Real seconds since the run's clock started.
    virtual double realSeconds() const;
    // The code noteFastForward counts: a frame with the fast-advance button held.
    static constexpr Int FastAdvanceHeld = 4;
    // Counts one frame of fast advance when k is FastAdvanceHeld (any other
    // code does nothing); every 321st brings a line.
    virtual void noteFastForward(Int k);
    // The backdrop for the current level: the level up to 9, 9 up to 100, else 0.
    virtual Int backgroundIndex() const;

    // ---- Play-screen drawing ----
    virtual void drawSprite(Int x, Int y, Int tile);
    virtual void drawCellSprite(Int column, Int row, Int tile);
    virtual void drawCellNumber(Int column, Int row, Int n);
    virtual void drawRowHighlight(Int row);
    virtual void drawBoard();
    virtual void drawGoalLine();
    virtual void drawCursor(Int x, Int y);
    virtual void drawFrameTile(Int x, Int y, Int tile);
    // The whole board screen of one frame; also asks the play state, drains the
    // explosion queue and steps the music fade.
    virtual void drawPlayScreen();
    // The menu panel's labels for the screen runGame shows.
    virtual void drawMenu(MenuPanelMode mode);
    virtual void drawStatusPanel();
    // The frame around the cursor's row while Shift is held, and the cursor over it.
    virtual void drawShiftFrame();

    // ---- Events ----
    // One step of the running event; the flags are for the next frame.
    virtual StepFlags stepEvents();
    virtual void startExplosion();
    virtual void reportInvalid();

    // ---- Scroll ----
    // One logical pixel of scroll with every rule that hangs on the position.
    virtual void tick();
    virtual void addDefused(Int n);

    // ---- Cursor and actions ----
    virtual void moveCursor(Int dx, Int dy);
    virtual void openAtCursor();
    virtual void flagAtCursor();
    virtual void shiftRow(Int d);

    // ---- Music ----
    virtual void playBgmLoop(BgmTrack track);
    virtual void playBgmOnce(BgmTrack track);
    virtual void stopBgm();
    // Position (seconds) and tempo of the first playing tune; -1.0 and -1 when none plays.
    virtual double bgmPosition();
    virtual Int bgmBpm();
    virtual void stepBgmFade();

    // ---- Fields, in the order the run is built from ----
    std::shared_ptr<MineBoard> board;
    std::shared_ptr<StaffRoll> staffRoll;
    std::shared_ptr<MenuPanel> menuPanel;
    std::shared_ptr<StatusPanel> statusPanel;
    std::shared_ptr<HudFont> hudFont;
    Point origin{0, 0};
    Int scroll = 0;
    Point cursor{4, 0};  // x: column, y: absolute row
    Int cursorRowMin = 0;
    Int cursorRowMax = 19;
    platform::TexRef cellSheet;
    platform::TexRef cellSheetGoal;
    std::shared_ptr<CursorAnim> cursorAnim;
    platform::TexRef shiftFrameTex;
    platform::TexRef frameTex;
    std::shared_ptr<GoalLineAnim> goalLineAnim;
    platform::SndRef sndFlag;
    platform::SndRef sndPower;
    platform::SndRef sndShift;
    platform::SndRef sndPipi;
    platform::SndRef sndBomb;
    platform::SndRef sndPi67;
    platform::SndRef sndNoise09;
    platform::SndRef sndPrayer1;
    platform::SndRef sndCoin07;
    std::array<platform::SndRef, 4> bgm{};
    std::array<Int, 4> bgmBpmTable{152, 173, 115, 75};
    std::array<SegmentRecord, 3> segments{};
    Int segmentIndex = 0;
    PlayEvent eventKind = PlayEvent::None;
    Int eventCounter = 0;
    double eventTime = 0.0;
    double drawScale = 2.0;
    Int framesPlayed = 0;
    Int startTime;  // platform clock, milliseconds; the constructor starts it
    Int livesLeft = 3;
    Int score = 0;
    Int levelCounter = 0;  // the level the next segment is laid as; 3 once constructed
    Int goal = 32000;      // 32000: no goal placed yet
    bool goalReached = false;
    bool finished = false;
    std::shared_ptr<BoardDimmer> dimmer;
    // The opening segments are laid under difficulty 1; the difficulty menu
    // re-lays two of them later.
    Int currentDifficulty = 1;
    Int fastForwardFrames = 0;
    std::shared_ptr<ExplosionList> explosions;
    bool fadeActive = false;
    double fadeSeconds = 0.0;
    double fadeStart = 0.0;

protected:
    // Says a line of a talk category with the lives as they stand now.
    virtual void say(TalkCategory category);

private:
    // The first tune that is playing, in index order; -1 when none is.
    Int firstPlayingTune();
    void startFade(double seconds);
    void judgeRow(Int r);
    void passBoundary(Int k);
    // Screen y (logical, from the origin) of a ring row at the current scroll.
    Int ringRowY(Int row) const;
    // A logical position or length in window pixels (drawScale times it); the
    // integer form for the parts that draw at whole pixels.
    double windowPx(Int logical) const;
    Int windowPxInt(Int logical) const;
};

}  // namespace qm
