/*
 * Runs one play session: it lays the board as a ring of three 20-row segments, using level and
 * difficulty tables, and scrolls it one logical pixel per tick. Each row is judged as it leaves
 * the top of the view, and lives, score, the explosion and goal events and the music fade all
 * follow from that scroll. The constructor lays levels 0, 1 and 2 under difficulty 1, and
 * applyDifficulty later re-lays segments 1 and 2. From then on, tick lays a new segment at every
 * 320-pixel boundary. drawPlayScreen renders one frame and also steps the music fade, so the fade
 * advances only while that screen is drawn.
 */
#include "play/Playfield.h"

#include "kit/Animations.h"
#include "kit/Fonts.h"
#include "panel/MenuPanel.h"
#include "panel/StaffRoll.h"
#include "panel/StatusPanel.h"

#include <array>

namespace qm {

namespace {

constexpr platform::Colour Translucent = 0x88FFFFFF;
// Drawn over each ring row the board reports as settled.
constexpr platform::Colour SettledBar = 0x1AFFFF00;
// Fills the areas above and below the 20 visible rows, and the talk box background.
constexpr platform::Colour MaskColour = 0xFF163035;
// Used by the blinking line at the next segment boundary.
constexpr platform::Colour MarkerColour = 0xFFFFFF00;

// The cell sheet's tile of a blank cell, also drawn for a count of 0; the only
// one drawn translucent.
constexpr Int BlankTile = static_cast<Int>(CellState::Blank);
// A cell outside its row's range draws nothing.
constexpr Int NoTile = static_cast<Int>(CellState::NoCell);

// 16 logical pixels per row, so a segment of 20 rows is 320 and the three-segment ring is 960.
constexpr Int RowPx = 16;
constexpr Int SegmentPx = 320;
constexpr Int RingPx = 960;

// Bomb count and scroll speed of one segment.
struct SegmentRule {
    Int bombs;
    Int speed;
};

// One row of the difficulty table: from this level on (until the next row),
// the rule for difficulties 0, 1 and 2.
struct LevelRow {
    Int fromLevel;
    std::array<SegmentRule, 3> byDifficulty;
};

// Level 0 is only ever laid during construction, under difficulty 1; the other
// difficulties repeat its entry so every lookup finds one.
constexpr std::array<LevelRow, 15> LevelTable{{
    {0, {{{5, 8}, {5, 8}, {5, 8}}}},
    {1, {{{16, 8}, {20, 16}, {8, 192}}}},
    {2, {{{32, 16}, {40, 32}, {16, 160}}}},
    {3, {{{36, 2}, {60, 8}, {24, 128}}}},
    {4, {{{10, 4}, {20, 16}, {32, 32}}}},
    {5, {{{30, 8}, {40, 32}, {30, 96}}}},
    {6, {{{30, 16}, {30, 48}, {30, 96}}}},
    {7, {{{30, 32}, {30, 64}, {30, 128}}}},
    {8, {{{0, 0}, {0, 0}, {0, 0}}}},  // the goal segment
    {9, {{{0, 64}, {7, 48}, {7, 64}}}},
    {10, {{{0, 64}, {20, 48}, {30, 64}}}},
    {11, {{{0, 64}, {26, 48}, {30, 64}}}},
    {12, {{{0, 64}, {32, 48}, {30, 64}}}},
    {13, {{{0, 64}, {40, 48}, {30, 64}}}},
    {101, {{{100, 256}, {100, 256}, {100, 256}}}},
}};

// Scans the whole table and keeps the last row whose fromLevel is at most level; the table
// ascends, so that is the closest row at or below it. For example, level 14 takes row 13, level
// 150 takes row 101, and difficulty 2 at level 3 gives 24 bombs at speed 128. at() throws
// std::out_of_range for a difficulty outside 0..2.
SegmentRule ruleFor(Int difficulty, Int level) {
    const LevelRow* row = &LevelTable[0];
    for (const LevelRow& r : LevelTable) {
        if (r.fromLevel <= level) row = &r;
    }
    return row->byDifficulty.at(static_cast<std::size_t>(difficulty));
}

// A layout: column ranges for the rows of a segment, as runs of rows.
struct RowRun {
    Int firstRow;
    Int lastRow;
    Int x0;
    Int x1;
};

// The opening segment widens like a funnel, and the column ranges are counted inclusively. Row 0
// spans columns 4..5, row 1 spans 3..6, row 2 spans 2..7 and rows 3..19 span 1..8, which gives
// 2+4+6+17*8 = 148 cells.
constexpr std::array<RowRun, 4> OpeningLayout{
    {{0, 0, 4, 5}, {1, 1, 3, 6}, {2, 2, 2, 7}, {3, 19, 1, 8}}};
constexpr RowRun NarrowLayout{0, 19, 1, 8};
constexpr RowRun FullLayout{0, 19, 0, 9};

// The layout of levels 1 and above, by difficulty: narrow on the easy one.
constexpr std::array<RowRun, 3> LayoutByDifficulty{NarrowLayout, FullLayout, FullLayout};

// Segments whose first five rows stay free of bombs: the opening level, and the
// level after the goal segment on the harder difficulties. Every other segment
// takes bombs from its first row; the last row of a segment never takes one.
struct QuietStart {
    Int level;
    std::array<bool, 3> byDifficulty;
};
constexpr std::array<QuietStart, 2> QuietStarts{
    {{0, {true, true, true}}, {9, {false, true, true}}}};
constexpr Int QuietRows = 5;
// Bombs go in segment rows firstBombRow..18, so row 19 of each segment never has one.
constexpr Int LastBombRow = 18;

// Returns 5 only for a QuietStarts level whose flag is set for this difficulty. For example,
// difficulty 0 at level 9 gives 0, and difficulty 1 at level 9 gives 5. The difficulty is indexed
// only when the level matches.
Int firstBombRow(Int difficulty, Int level) {
    for (const QuietStart& q : QuietStarts) {
        if (q.level == level && q.byDifficulty.at(static_cast<std::size_t>(difficulty))) {
            return QuietRows;
        }
    }
    return 0;
}

// Speed of the opening segment once a difficulty is chosen.
constexpr std::array<Int, 3> OpeningSpeed{4, 8, 256};

std::size_t trackIndex(BgmTrack track) { return static_cast<std::size_t>(track); }

// Where each tune repeats from when it loops, by BgmTrack.
constexpr std::array<double, 4> LoopStart{8.108, 0.0, 0.0, 0.0};

// Effects loaded with setVolume play at 0.8.
platform::SndRef loadEffect(const std::string& path, bool setVolume) {
    platform::SndRef snd = platform::_makeSnd(path, false);
    if (setVolume) platform::_sndVolume(snd, 0.8);
    return snd;
}

}  // namespace

// ---- Object and clock ----------------------------------------------------------

// The fields' starting values are given where they are declared; the
// constructor makes the parts, loads the files, lays the opening segments and
// starts the clock.
Playfield::Playfield() {
    // The board and status panel are made first, because generateSegment needs the board and say
    // needs the status panel.
    board = std::make_shared<MineBoard>();
    staffRoll = std::make_shared<StaffRoll>();
    menuPanel = std::make_shared<MenuPanel>();
    statusPanel = std::make_shared<StatusPanel>();
    hudFont = std::make_shared<HudFont>();
    explosions = std::make_shared<ExplosionList>();

    cellSheet = platform::_makeTex("res/sprites.png");
    cellSheetGoal = platform::_makeTex("res/sprites_another.png");
    cursorAnim = std::make_shared<CursorAnim>();
    shiftFrameTex = platform::_makeTex("res/shiftFrame2.png");
    frameTex = platform::_makeTex("res/UI.png");
    goalLineAnim = std::make_shared<GoalLineAnim>();

    sndFlag = loadEffect("res/flag.wav", true);
    sndPower = loadEffect("res/power.wav", true);
    sndShift = loadEffect("res/shift.wav", false);  // keeps the platform's volume
    sndPipi = loadEffect("res/pipi.wav", true);
    sndBomb = loadEffect("res/bomb.wav", true);
    sndPi67 = loadEffect("res/pi67.wav", true);
    sndNoise09 = loadEffect("res/noise09.wav", true);
    sndPrayer1 = loadEffect("res/prayer1.wav", true);
    sndCoin07 = loadEffect("res/coin07.wav", true);

    const std::array<const char*, 4> tunes{"res/pv.ogg", "res/satsui.ogg", "res/option.ogg",
                                           "res/ED.ogg"};
    // bgm is filled in BgmTrack order, so trackIndex can index it directly.
    for (std::size_t i = 0; i < tunes.size(); ++i) bgm[i] = platform::_makeSnd(tunes[i], true);

    // levelCounter starts at 0 and currentDifficulty at 1, so the three segments become levels 0,
    // 1 and 2 and the counter ends at 3. Laying segment 2 last leaves segmentIndex at (2+1)%3 = 0.
    generateSegment(0);
    generateSegment(1);
    generateSegment(2);

    startTime = platform::_sysTime();
    dimmer = std::make_shared<BoardDimmer>();
}

Playfield::~Playfield() = default;

void Playfield::setOrigin(Int x, Int y) { origin = {x, y}; }

void Playfield::beginPlay() {
    // The clock was started in the constructor; restarting it here makes the real seconds count
    // from the start of play.
    resetClock();
    say(TalkCategory::PlayStart);
}

void Playfield::resetClock() { startTime = platform::_sysTime(); }

double Playfield::realSeconds() const {
    // The platform clock is in milliseconds.
    return static_cast<double>(platform::_sysTime() - startTime) / 1000.0;
}

void Playfield::countFrame() {
    // Once the lives are gone, the play time stops.
    if (livesLeft > 0) ++framesPlayed;
}

void Playfield::say(TalkCategory category) { statusPanel->say(category, livesLeft); }

// ---- Segments and difficulty -----------------------------------------------------

void Playfield::generateSegment(Int i) {
    // The segment after the one being laid becomes the current one; for example, laying segment 0
    // sets segmentIndex to 1.
    const Int level = levelCounter;
    segmentIndex = (i + 1) % 3;
    // The goal is put at the top of the goal segment, two segments below the scroll. For example,
    // at boundary 6 (scroll 1920) the next level laid is 8, so goal = 2560, and ring position 2560
    // % 960 = 640 is segment 2's first row.
    if (level == 8) goal = scroll + 640;

    SegmentRecord& record = segments.at(static_cast<std::size_t>(i));
    // backgroundIndex and the NOW/NEXT texts divide this code by 100 to get the level back.
    record.levelCode = 100 * level;
    record.levelCodeEnd = 100 * level + 99;

    // The first ring row of segment i: 0, 20 or 40.
    const Int base = 20 * i;
    if (level == 0) {
        for (const RowRun& run : OpeningLayout) {
            board->layRows(base + run.firstRow, base + run.lastRow, run.x0, run.x1);
        }
        record.cells = 148;
    } else {
        const RowRun& run = LayoutByDifficulty.at(static_cast<std::size_t>(currentDifficulty));
        board->layRows(base + run.firstRow, base + run.lastRow, run.x0, run.x1);
        record.cells = 200;
    }

    const SegmentRule rule = ruleFor(currentDifficulty, level);
    board->placeBombs(base + firstBombRow(currentDifficulty, level), base + LastBombRow,
                      rule.bombs);
    record.bombs = rule.bombs;
    record.speed = rule.speed;

    levelCounter = level + 1;
}

// The counter goes back to 1, so segments 1 and 2 are laid as levels 1 and 2 and the counter is
// left at 3. Segment 0 keeps its opening cells and bombs and gets only a new speed; laying segment
// 2 last leaves segment 0 current.
void Playfield::applyDifficulty(Int d) {
    currentDifficulty = d;
    levelCounter = 1;
    generateSegment(1);
    generateSegment(2);
    segments[0].speed = OpeningSpeed.at(static_cast<std::size_t>(d));
}

Int Playfield::difficulty() const { return currentDifficulty; }

Int Playfield::lives() const { return livesLeft; }

Int Playfield::defused() const { return score; }

Int Playfield::speed() const { return currentSegment().speed; }

// Returns a copy; changes to the segment go through segments[] directly, as the goal event does.
SegmentRecord Playfield::currentSegment() const {
    return segments.at(static_cast<std::size_t>(segmentIndex));
}

SegmentRecord Playfield::nextSegment() const {
    return segments.at(static_cast<std::size_t>((segmentIndex + 1) % 3));
}

// For example, level code 1300 gives level 13, which returns 9; level code 10100 gives 101, which
// returns 0.
Int Playfield::backgroundIndex() const {
    const Int level = currentSegment().levelCode / 100;
    if (level >= 0 && level <= 9) return level;
    if (level >= 10 && level <= 100) return 9;
    return 0;
}

// ---- Play state and events ---------------------------------------------------------

PlayState Playfield::playState() {
    // Each branch sets finished, so the closing lines and the 10-second fade happen at most once
    // per run. farPastGoal means the goal lies more than four segments (1280 pixels) above the
    // scroll. With the starting goal of 32000, it is false until the scroll passes 33280.
    if (!finished) {
        const bool farPastGoal = goal < scroll - 1280;
        const bool hard = currentDifficulty == 1 || currentDifficulty == 2;
        // On difficulty 0, the run finishes past the goal whatever the lives.
        if (currentDifficulty == 0 && farPastGoal) {
            finished = true;
            say(TalkCategory::MuzuiEnd);
            startFade(10.0);
        } else if (hard && platform::_sndGetPos(bgm[trackIndex(BgmTrack::Extra)]) > 115.5) {
            finished = true;
            say(TalkCategory::ExtraClear);
            if (currentDifficulty == 2) say(TalkCategory::YabaiClear);
            startFade(10.0);
        } else if (hard && livesLeft <= 0 && farPastGoal) {
            finished = true;
            say(TalkCategory::ExtraFail);
            if (currentDifficulty == 2) say(TalkCategory::YabaiFail);
            startFade(10.0);
        }
    }
    // The state comes from three facts: whether the goal was reached, whether lives remain, and
    // whether the run is finished.
    if (!goalReached) return livesLeft <= 0 ? PlayState::GameOver : PlayState::Playing;
    if (livesLeft <= 0) return finished ? PlayState::FinishedNoLives : PlayState::GoalPassedNoLives;
    return finished ? PlayState::Cleared : PlayState::GoalPassed;
}

StepFlags Playfield::stepEvents() {
    // A counter that has run out ends its event here, on the call after the one that zeroed it.
    if (eventKind != PlayEvent::None && eventCounter <= 0) {
        eventKind = PlayEvent::None;
        eventTime = realSeconds();
    }
    const double now = realSeconds();
    if (eventKind == PlayEvent::Explosion) {
        const Int c = eventCounter;
        // First phase of an explosion, counter 60 down to 32: scroll and input are frozen. It ends
        // after 29 frames, or sooner by jumping to 31 once 0.5 real seconds have passed.
        if (c >= 32 && c <= 999) {
            eventCounter = c - 1;
            if (now - eventTime > 0.5) {
                eventCounter = 31;
                eventTime = now;
            }
            return {false, false};
        }
        // One more frozen frame plays the bomb sound.
        if (c == 31) {
            platform::_sndPlay(sndBomb);
            eventCounter = c - 1;
            return {false, false};
        }
        if (c == 1) {
            eventCounter = 0;
            return {true, true};
        }
        // Second phase, counter 30 down to 2: the scroll runs, but input is read only on
        // difficulty 2. eventTime was reset only if the first phase timed out; otherwise this 0.5
        // seconds counts from the explosion's start.
        eventCounter = c - 1;
        if (now - eventTime > 0.5) {
            eventCounter = 1;
            eventTime = now;
        }
        return {true, currentDifficulty == 2};
    }
    if (eventKind == PlayEvent::Goal) {
        const Int c = eventCounter;
        // The goal freeze ends when the counter reaches 1, either after 299 frames or after 5 real
        // seconds. The current segment's speed then becomes 4096, and the closing tune plays once.
        if (c == 1) {
            segments.at(static_cast<std::size_t>(segmentIndex)).speed = 4096;
            eventCounter = 0;
            playBgmOnce(currentDifficulty == 0 ? BgmTrack::Ending : BgmTrack::Extra);
            return {false, false};
        }
        eventCounter = c - 1;
        if (now - eventTime > 5.0) eventCounter = 1;
        return {false, false};
    }
    return {true, true};
}

// Counter 60 starts the two phases handled in stepEvents. Lives are not touched here, so callers
// decide whether the explosion costs one.
void Playfield::startExplosion() {
    platform::_sndPlay(sndPipi);
    eventKind = PlayEvent::Explosion;
    eventCounter = 60;
    eventTime = realSeconds();
    say(TalkCategory::Explosion);
}

void Playfield::reportInvalid() {
    platform::_sndPlay(sndNoise09);
    say(TalkCategory::Invalid);
}

void Playfield::noteFastForward(Int k) {
    if (k != FastAdvanceHeld) return;
    ++fastForwardFrames;
    if (fastForwardFrames > 320) {
        say(TalkCategory::FastForward);
        fastForwardFrames = 0;
    }
}

// ---- Scroll ------------------------------------------------------------------------

void Playfield::tick() {
    // GoalPassedNoLives and the playing states keep scrolling; the three ending states stop the
    // scroll entirely.
    const PlayState before = playState();
    if (before == PlayState::GameOver || before == PlayState::FinishedNoLives ||
        before == PlayState::Cleared) {
        return;
    }

    const Int s = ++scroll;
    // The cursor is pushed down once its row's top edge has scrolled above the view. For example,
    // a cursor on row 0 moves at scroll 1. The clamp in moveCursor still uses the previous bounds.
    if (RowPx * cursor.y < s) moveCursor(0, +1);
    // The first row whose top is at or below the scroll: scroll 16 gives 1, and scroll 17 gives 2.
    // For the maximum, scroll 8 gives row 20.
    cursorRowMin = (s - 1) / 16 + 1;
    cursorRowMax = (s + 8) / 16 + 19;

    const Int g = goal - s;
    // One segment past the goal, the line that starts the ending for the chosen difficulty is
    // said.
    if (g == -320) {
        const std::array<TalkCategory, 3> start{TalkCategory::StaffRollStart,
                                                TalkCategory::ExtraStart, TalkCategory::YabaiStart};
        say(start.at(static_cast<std::size_t>(currentDifficulty)));
    } else if (g == 0) {
        stopBgm();
        platform::_sndPlay(sndPrayer1);
        eventKind = PlayEvent::Goal;
        eventCounter = 300;
        eventTime = realSeconds();
        goalReached = true;
        cellSheet = cellSheetGoal;
        say(TalkCategory::GoalReached);
    } else if (g == 160) {
        startFade(15.0);
    }

    if (s % SegmentPx == 0) passBoundary(s / SegmentPx);
    // The state is asked on every tick, since asking may finish the run.
    const PlayState after = playState();
    // At scroll 16r+1, the top edge of row r has just passed, so scroll 17 judges row 1. Rows are
    // not judged while the goal is passed with no lives.
    if (s % RowPx == 1 && after != PlayState::GoalPassedNoLives) judgeRow(s / RowPx);
}

// At segment boundary k: refill the lives, lay the segment that just left the
// top again two segments below, and let the row above it spread into it.
void Playfield::passBoundary(Int k) {
    // A refill happens only while lives remain, so a run with no lives stays at zero.
    if (livesLeft > 0) {
        livesLeft = 5;
        if (k <= 7) platform::_sndPlay(sndCoin07);
    }
    // Each boundary re-lays the segment that has just scrolled out. Boundary 1 (scroll 320) lays
    // segment 0 again, and row 59, its predecessor in the ring, spreads into it; the other cases
    // pair segment 2 with row 39 and segment 1 with row 19.
    switch (k % 3) {
    case 0:
        generateSegment(2);
        board->renumberRowAndSpread(39);
        break;
    case 1:
        generateSegment(0);
        board->renumberRowAndSpread(59);
        break;
    default:
        generateSegment(1);
        board->renumberRowAndSpread(19);
        break;
    }
    board->renumberRow(cursorRowMax + 1);
}

// Judges absolute row r, whose top edge has just left the view.
void Playfield::judgeRow(Int r) {
    // When the unopened cells match the bomb count, flagAllInRow runs before the row is checked,
    // so that row is judged as flagged.
    if (board->unopenedInRow(r) == board->bombsInRow(r)) board->flagAllInRow(r);
    // An incorrect row costs exactly one life. The bombs that go off below only start one
    // explosion event and cost no further lives.
    if (!board->rowCorrect(r)) --livesLeft;
    Int wentOff = 0;
    for (Int x = 0; x < MineBoard::Columns; ++x) {
        if (board->open(x, r) == MineBoard::BombWentOff) ++wentOff;
    }
    if (wentOff > 0) startExplosion();
    if (board->bombsInRow(r) < board->flagsInRow(r)) reportInvalid();
    // The row's bomb count is read after every cell has been opened, and that count is added to
    // the score.
    const Int defusedHere = board->bombsInRow(r);
    if (defusedHere > 0) addDefused(defusedHere);
}

void Playfield::addDefused(Int n) {
    Int amount = n;
    // After the goal, points are doubled, or quadrupled on difficulty 2; for example, 3 bombs on
    // difficulty 2 score 12.
    if (goalReached) amount = currentDifficulty == 2 ? 4 * n : 2 * n;
    score += amount;
    statusPanel->popup(amount);
}

// ---- Cursor and actions ----------------------------------------------------------------

void Playfield::moveCursor(Int dx, Int dy) {
    Int c = cursor.x + dx;
    Int r = cursor.y + dy;
    // Horizontal moves wrap within the row's range. With start 1 and width 8, column 0 becomes 8
    // and column 9 becomes 1.
    if (dx != 0) {
        const Int s = board->rowStart(r);
        const Int w = board->rowWidth(r);
        if (c == s - 1) c = s + w - 1;
        if (c == s + w) c = s;
    }
    // A vertical move clamps the row to the cursor bounds. If the column has no cell in the new
    // row, it is pulled into that row's range; for example, column 8 moving onto an opening row
    // spanning 4..5 becomes 5.
    if (dy != 0) {
        r = platform::_clampInt(r, cursorRowMin, cursorRowMax);
        if (board->state(c, r) == CellState::NoCell) {
            const Int s = board->rowStart(r);
            const Int w = board->rowWidth(r);
            c = platform::_clampInt(c, s, s + w - 1);
        }
    }
    cursor = {c, r};
}

void Playfield::openAtCursor() {
    const Int c = cursor.x;
    const Int r = cursor.y;
    const CellState t = board->state(c, r);
    // Only closed cells open. Flags and exploded cells ignore the action.
    if (t == CellState::Closed || t == CellState::AsClosed) {
        const Int result = board->open(c, r);
        if (result == MineBoard::SafeOpened) platform::_sndPlay(sndPi67);
        if (result == MineBoard::BombWentOff) {
            startExplosion();
            --livesLeft;
        }
    } else if (isOpen(t)) {
        // On an open cell the action opens its neighbours instead. A result between 1 and 100
        // plays the power sound, and hitting a bomb costs a life and starts an explosion.
        const Int result = board->openAround(c, r);
        if (result >= 1 && result <= 100) platform::_sndPlay(sndPower);
        if (result == MineBoard::ChordHitBomb) {
            startExplosion();
            --livesLeft;
        }
    }
}

void Playfield::flagAtCursor() {
    const Int c = cursor.x;
    const Int r = cursor.y;
    const CellState t = board->state(c, r);
    if (t == CellState::Closed || t == CellState::Flag) {
        platform::_sndPlay(sndFlag);
        board->toggleFlag(c, r);
    } else if (isOpen(t)) {
        // On an open cell the flag action opens the whole row, with the same outcome rules as the
        // neighbour open.
        const Int result = board->openRow(r);
        if (result >= 1 && result <= 100) platform::_sndPlay(sndPower);
        if (result == MineBoard::ChordHitBomb) {
            startExplosion();
            --livesLeft;
        }
    }
}

void Playfield::shiftRow(Int d) {
    platform::_sndPlay(sndShift);
    board->rotateRow(d, cursor.y);
}

// ---- Music -------------------------------------------------------------------------------

void Playfield::playBgmLoop(BgmTrack track) {
    const std::size_t k = trackIndex(track);
    platform::_sndPlayLoop(bgm.at(k), LoopStart.at(k));
    // Starting a tune sets full volume and cancels any fade, so an earlier fade cannot lower the
    // new tune.
    platform::_sndVolume(bgm[k], 1.0);
    fadeActive = false;
}

void Playfield::playBgmOnce(BgmTrack track) {
    const std::size_t k = trackIndex(track);
    platform::_sndPlay(bgm.at(k));
    platform::_sndVolume(bgm[k], 1.0);
    fadeActive = false;
}

void Playfield::stopBgm() {
    for (const platform::SndRef& tune : bgm) platform::_sndStop(tune);
}

// When several tunes play at once, the lowest index wins, and the fade, position and tempo all
// follow that tune.
Int Playfield::firstPlayingTune() {
    for (std::size_t i = 0; i < bgm.size(); ++i) {
        if (platform::_sndPlaying(bgm[i])) return static_cast<Int>(i);
    }
    return -1;
}

double Playfield::bgmPosition() {
    const Int i = firstPlayingTune();
    return i < 0 ? -1.0 : platform::_sndGetPos(bgm[static_cast<std::size_t>(i)]);
}

Int Playfield::bgmBpm() {
    const Int i = firstPlayingTune();
    return i < 0 ? -1 : bgmBpmTable[static_cast<std::size_t>(i)];
}

void Playfield::startFade(double seconds) {
    fadeActive = true;
    fadeSeconds = seconds;
    fadeStart = realSeconds();
}

void Playfield::stepBgmFade() {
    if (!fadeActive) return;
    const Int i = firstPlayingTune();
    if (i < 0) return;  // the fade waits for a tune
    // The volume falls linearly from 1 to 0 over fadeSeconds; for example, 2.5 seconds into a
    // 10-second fade gives 0.75. If no tune plays, the fade stays active and its time keeps
    // running.
    const double v =
        platform::_clampFloat(1.0 - (realSeconds() - fadeStart) / fadeSeconds, 0.0, 1.0);
    platform::_sndVolume(bgm[static_cast<std::size_t>(i)], v);
    if (v <= 0.0) fadeActive = false;
}

// ---- Drawing --------------------------------------------------------------------------------

void Playfield::drawSprite(Int x, Int y, Int tile) {
    // The tile number selects a 16x16 source at x = 16*tile on the sheet's first row, drawn at
    // 32x32. Only the blank tile is translucent.
    if (tile == NoTile) return;
    platform::_texDrawScale(cellSheet, windowPx(origin.x + x), windowPx(origin.y + y), 32, 32,
                            static_cast<double>(16 * tile), 0, 16, 16,
                            tile == BlankTile ? Translucent : platform::OpaqueWhite);
}

// With drawScale 2, logical 10 becomes 20.0 window pixels.
double Playfield::windowPx(Int logical) const { return drawScale * static_cast<double>(logical); }

Int Playfield::windowPxInt(Int logical) const { return static_cast<Int>(windowPx(logical)); }

Int Playfield::ringRowY(Int row) const {
    // C++ remainder truncates, so rows just above the view keep a small negative
    // position and every row further up wraps below the view.
    Int p = (RowPx * row - scroll) % RingPx;
    // For example, at scroll 950, row 59 gives 944-950 = -6 and stays just above the view, while
    // row 0 gives -950 and wraps to 10.
    if (p < -16) p += RingPx;
    return p;
}

void Playfield::drawCellSprite(Int column, Int row, Int tile) {
    drawSprite(RowPx * column, ringRowY(row), tile);
}

void Playfield::drawCellNumber(Int column, Int row, Int n) {
    // A count of 0 shows blank, and counts 1..8 map to their number tiles through shownState.
    drawCellSprite(column, row, n == 0 ? BlankTile : static_cast<Int>(shownState(n)));
}

void Playfield::drawRowHighlight(Int row) {
    // 448 by 32 window pixels covers columns 0..13 of one row, including the two count columns.
    platform::_rect(windowPx(origin.x), windowPx(origin.y + ringRowY(row)), 448, 32, SettledBar);
}

void Playfield::drawBoard() {
    for (Int column = 0; column < MineBoard::Columns; ++column) {
        for (Int row = 0; row < MineBoard::RingRows; ++row) {
            // A cell's state is its tile in the cell sheet.
            drawCellSprite(column, row, static_cast<Int>(board->state(column, row)));
        }
    }
    // Column 12 shows each ring row's bomb count and column 13 its flag count.
    for (Int row = 0; row < MineBoard::RingRows; ++row)
        drawCellNumber(12, row, board->bombsInRow(row));
    for (Int row = 0; row < MineBoard::RingRows; ++row)
        drawCellNumber(13, row, board->flagsInRow(row));
    for (Int row = 0; row < MineBoard::RingRows; ++row) {
        if (board->rowSettled(row)) drawRowHighlight(row);
    }
}

void Playfield::drawGoalLine() {
    // Before any goal is placed, goal stays at 32000, so the line is drawn far below the view.
    goalLineAnim->draw(windowPxInt(origin.x), windowPxInt(origin.y + goal - scroll));
}

void Playfield::drawCursor(Int x, Int y) {
    // The cursor animation is synced to the beat of the first playing tune, or gets -1 values when
    // none plays. It is drawn 16 logical pixels up and left of the cell's corner.
    cursorAnim->beatSync(bgmPosition(), bgmBpm());
    cursorAnim->draw(windowPxInt(origin.x + x - 16), windowPxInt(origin.y + y - 16 - scroll));
}

void Playfield::drawFrameTile(Int x, Int y, Int tile) {
    // The frame sheet is read as three tiles per row, so tile 7 comes from column 1, row 2, at
    // source (16, 32).
    platform::_texDrawScale(frameTex, windowPx(origin.x + x), windowPx(origin.y + y), 32, 32,
                            static_cast<double>(16 * (tile % 3)),
                            static_cast<double>(16 * (tile / 3)), 16, 16, platform::OpaqueWhite);
}

void Playfield::drawPlayScreen() {
    const Int ox = origin.x;
    const Int oy = origin.y;
    drawBoard();
    drawGoalLine();
    dimmer->draw(128, 128, 448, 640, 192);
    const PlayState s = playState();
    // The dimmer is enabled only in these three states.
    if (s == PlayState::GameOver || s == PlayState::GoalPassedNoLives || s == PlayState::Cleared) {
        dimmer->enable();
    }
    if (goalReached) {
        staffRoll->draw(windowPxInt(ox), windowPxInt(oy) + 672 + windowPxInt(goal - scroll));
    }
    drawCursor(RowPx * cursor.x, RowPx * cursor.y);
    // Explosions queued by the board are moved into the list every frame before drawing.
    explosions->drain(board->explosionQueue);
    explosions->draw(origin, scroll);

    // Masks and frame boxes over everything that reaches beyond the 20 rows in view.
    platform::_rect(windowPx(ox), windowPx(oy - 320), 448, 640, MaskColour);
    for (Int i = -5; i <= -2; ++i) {
        drawFrameTile(0, 16 * i, 3);
        drawFrameTile(208, 16 * i, 5);
    }
    for (Int i = 1; i <= 12; ++i) drawFrameTile(16 * i, -16, 7);
    drawFrameTile(0, -16, 6);
    drawFrameTile(208, -16, 8);
    platform::_rect(windowPx(ox), windowPx(oy + 320), 448, 640, MaskColour);
    for (Int i = 21; i <= 26; ++i) {
        drawFrameTile(0, 16 * i, 3);
        drawFrameTile(208, 16 * i, 5);
    }
    for (Int i = 1; i <= 12; ++i) drawFrameTile(16 * i, 320, 1);
    drawFrameTile(0, 320, 0);
    drawFrameTile(208, 320, 2);

    // Head-up texts: positions are window pixels plus the origin's logical values.
    auto drawSegmentTexts = [&](const std::u16string& label, const SegmentRecord& rec, Int y) {
        hudFont->draw(label, ox + 96, y);
        hudFont->draw(u"CELL:" + platform::_toStr(rec.levelCode / 100), ox + 192, y);
        hudFont->draw(u"BOMB:" + platform::_toStr(rec.bombs) + u"/200__SPD*:" +
                          platform::_toStr(rec.speed),
                      ox + 96, y + 32);
    };
    // The labels sit above and below the board, at oy-32 and oy+736.
    drawSegmentTexts(u"NOW*", currentSegment(), oy - 32);
    drawSegmentTexts(u"NEXT", nextSegment(), oy + 736);

    // The marker blinks, visible during the later half of each 600 ms of the platform clock. It
    // sits at the next segment boundary: at scroll 1000 it is 320-40 = 280 logical pixels below
    // the origin.
    if (platform::_sysTime() % 600 > 300) {
        platform::_rect(windowPx(ox), windowPx(oy + SegmentPx - scroll % SegmentPx), 320, 2,
                        MarkerColour);
    }
    // The fade advances only while this screen is drawn.
    stepBgmFade();
}

void Playfield::drawMenu(MenuPanelMode mode) {
    menuPanel->draw(windowPxInt(origin.x), windowPxInt(origin.y), mode);
}

void Playfield::drawStatusPanel() {
    const Int ox = origin.x;
    const Int oy = origin.y;
    statusPanel->drawCat(windowPxInt(ox), windowPxInt(oy));
    platform::_rect(windowPx(ox + 288), windowPx(oy + 304), 576, 96, MaskColour);
    // The talk box: its left side is a staircase falling one column per row;
    // the top and bottom edges run to the window's right edge.
    drawFrameTile(304, 288, 0);
    // The top edge runs from x 320 to 560 in steps of 16.
    for (Int x = 320; x <= 560; x += 16) drawFrameTile(x, 288, 1);
    drawFrameTile(288, 304, 0);
    drawFrameTile(304, 304, 8);
    drawFrameTile(272, 320, 0);
    drawFrameTile(288, 320, 8);
    drawFrameTile(256, 336, 0);
    drawFrameTile(272, 336, 8);
    drawFrameTile(256, 352, 6);
    for (Int x = 272; x <= 560; x += 16) drawFrameTile(x, 352, 7);
    // The panel gets the score, frames, real seconds and lives as arguments each frame.
    statusPanel->draw(windowPxInt(ox), windowPxInt(oy), score, framesPlayed, realSeconds(),
                      livesLeft);
}

void Playfield::drawShiftFrame() {
    const Int row = cursor.y;
    const Int s = board->rowStart(row);
    // e is one past the row's last column, so the right cap sits just after the last cell.
    const Int e = s + board->rowWidth(row);
    const double top = windowPx(origin.y - 2 + RowPx * row - scroll);
    const auto wx = [&](Int logicalX) { return windowPx(origin.x + logicalX); };
    // The shift frame's source is a 2-pixel left cap, a 16-pixel middle tile repeated per column,
    // and a 2-pixel right cap, each 20 pixels tall. The frame starts 2 logical pixels above the
    // row's top.
    platform::_texDrawScale(shiftFrameTex, wx(-2 + 16 * s), top, 4, 40, 0, 0, 2, 20,
                            platform::OpaqueWhite);
    for (Int c = s; c < e; ++c) {
        platform::_texDrawScale(shiftFrameTex, wx(16 * c), top, 32, 40, 2, 0, 16, 20,
                                platform::OpaqueWhite);
    }
    platform::_texDrawScale(shiftFrameTex, wx(16 * e), top, 4, 40, 18, 0, 2, 20,
                            platform::OpaqueWhite);
    // The cursor is drawn after the frame so that it sits on top.
    drawCursor(RowPx * cursor.x, RowPx * row);
}

}  // namespace qm
