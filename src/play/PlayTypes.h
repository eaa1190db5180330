// Small value types and the codes that the play controller shares with the
// game shell. The codes are enums over 64-bit integers, so a field keeps the
// value the rules give it (a cell state is also its tile in the cell sheet).
#pragma once

#include "platform/platform.h"

namespace qm {

// A pair of integers: a position in logical pixels, or a cell as column (x)
// and absolute row (y).
struct Point {
    Int x = 0;
    Int y = 0;
};

// A cell whose bomb went off, as the board queues it for the explosion list.
// Negative coordinates mark the one marker entry; a default entry is a marker,
// so reading an unexpectedly empty queue stops a drain instead of inventing a cell.
struct CellPos {
    Int x = -1;
    Int y = -1;
};

// What a player sees of a cell. Numbers are the count of bombs around plus 7.
enum class CellState : Int {
    NoCell = -1,  // the column lies outside the row's range
    Closed = 0,
    Blank = 1,  // open, no bomb around
    Flag = 2,
    AsClosed = 5,  // opens like a closed cell; nothing ever sets it
    Exploded = 6,
    Number1 = 8,
    Number2 = 9,
    Number3 = 10,
    Number4 = 11,
    Number5 = 12,
    Number6 = 13,
    Number7 = 14,
    Number8 = 15,
};

// What lies beneath a cell.
enum class CellContent : Int {
    NeverBomb = -1,  // outside the range, the row's reserved cell, or a bomb that went off
    Empty = 0,       // a candidate for a bomb
    Bomb = 1,
};

// An open cell: blank or showing a number.
constexpr bool isOpen(CellState s) {
    return s == CellState::Blank || (s >= CellState::Number1 && s <= CellState::Number8);
}

// The state an open cell shows for MineBoard::neighbourBombs, which gives -6 for
// no bomb so that adding 7 lands on Blank.
constexpr CellState shownState(Int neighbourBombs) {
    return static_cast<CellState>(neighbourBombs + 7);
}

// The bomb count a number state shows (1 to 8); the inverse of shownState.
constexpr Int shownCount(CellState s) { return static_cast<Int>(s) - 7; }

// How the run stands, as Playfield::playState reports it.
enum class PlayState : Int {
    Playing = 0,
    GameOver = 1,           // no lives before the goal
    GoalPassed = 2,         // the run goes on
    GoalPassedNoLives = 3,  // the scroll runs on, nothing is judged
    FinishedNoLives = 4,
    Cleared = 5,
};

// The running pause of the play.
enum class PlayEvent : Int {
    None = 0,
    Explosion = 1,
    Goal = 2,
};

// The run's tunes, in the order Playfield loads them.
enum class BgmTrack : Int {
    Play = 0,    // from the start of play, looping
    Extra = 1,   // after the goal on difficulties 1 and 2
    Option = 2,  // the option menus and after an ending, looping
    Ending = 3,  // after the goal on difficulty 0
};

// What the next frame may do: advance the scroll, read the player's input.
struct StepFlags {
    bool advance = true;
    bool input = true;
};

}  // namespace qm
