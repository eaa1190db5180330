// A player that goes through the title and menus to a chosen difficulty, then
// plays by simple minefield deduction: it opens cells the numbers and the row
// counts prove safe, flags proven bombs where that lets B open a whole row,
// rotates a row now and then when it is stuck, guesses the least risky cell of
// a row about to be judged, holds fast advance when nothing is left to do in
// reach, and enters a name when the ranking asks for one. It reads the board
// only through BoardView and acts only through the pad.
#pragma once

#include "bot/BoardView.h"
#include "bot/Player.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace qm::bot {

class BotPlayer : public Player {
public:
    BotPlayer(Int difficulty, std::uint64_t seed);

    void newRun() override;
    void step(DrivenBackend& pad, const GameSight& sight) override;

    using Cell = std::pair<Int, Int>;  // column, absolute row
    // What the numbers and the row counts prove about the closed cells around
    // the reach: per cell 0 unknown, 1 safe, 2 bomb (flagged cells included).
    class Deduction {
    public:
        Deduction(Int firstRow, Int lastRow);
        bool safe(Int x, Int y) const { return at(x, y) == 1; }
        bool bomb(Int x, Int y) const { return at(x, y) == 2; }
        void mark(Int x, Int y, int v);

    private:
        int at(Int x, Int y) const;
        Int first_;
        Int rows_;
        std::vector<int> marks_;
    };
    static Deduction deduce(const BoardView& view, Int firstRow, Int lastRow);

private:
    enum class Act { None, Open, Flag, OpenRow, RotateRight, RotateLeft };
    struct Plan {
        Act act = Act::None;
        Cell at{0, 0};
        bool fastAdvance = false;
    };

    void menus(DrivenBackend& pad);
    void play(DrivenBackend& pad, const BoardView& view, Int speed);
    void nameEntry(DrivenBackend& pad);
    Plan choose(const BoardView& view, Int speed);
    Plan stuck(const BoardView& view, const Deduction& known, Int row);
    Plan pickStuck(const BoardView& view, const Deduction& known, Int row);
    Cell leastRisky(const BoardView& view, const Deduction& known, Int row);
    // Presses `button` afresh: down now if it was up last frame.
    void tap(DrivenBackend& pad, Int button);

    Int difficulty_;
    std::mt19937_64 rng_;
    Int menuSlot_ = 0;
    std::set<Int> downLastFrame_;
    std::map<Int, Int> rotations_;  // per absolute row
    std::map<Int, Plan> stuckPlans_;
    // The last deduction and the board it was made from, reused while nothing changed.
    std::uint64_t lastSignature_ = 0;
    std::optional<Deduction>
        lastDeduction_;  // what to do about a row nothing is proven in, once chosen
};

}  // namespace qm::bot
