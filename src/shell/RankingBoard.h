// The top-ten table of the process (name, score, time and difficulty of each
// place), the ranking panel on the right half of the window and the
// three-letter name entry after a run has entered the table. One board,
// created by main, lives until the program ends; nothing is saved.
#pragma once

#include "kit/Animations.h"
#include "kit/Fonts.h"
#include "platform/platform.h"

#include <array>
#include <memory>
#include <string>

namespace qm {

// What the ranking board is doing: showing the table, taking a name, or done.
enum class RankingState : Int { Idle = 0, Entering = 1, Finished = 2 };

class RankingBoard {
public:
    RankingBoard();
    virtual ~RankingBoard() = default;

    // Writes the default table.
    virtual void setDefaults();
    // Offers one run's result; a place in the table starts the name entry,
    // a result below it finishes the board at once.
    virtual void insert(Int score, double seconds, Int difficulty);
    // Draws the panel and, while a name is entered, reads the pad and edits it.
    virtual void update();
    virtual bool isIdle();
    virtual bool isFinished();
    // Back to Idle; the table is kept as it stands.
    virtual void reset();

    // The digits the panel shows after the point of a time: at most two, cut.
    static std::u16string fractionDigits(double seconds);

    std::shared_ptr<CapsFont> capsFont;
    std::shared_ptr<RankTagFont> tagFont;
    std::shared_ptr<NumberFontB> numberFontB;
    std::shared_ptr<NumberFontW> numberFontW;
    std::array<std::u16string, 10> names;
    std::array<Int, 10> scores{};
    std::array<double, 10> times{};
    std::array<Int, 10> difficulties{};
    RankingState state = RankingState::Idle;
    platform::TexRef headerTex;
    platform::TexRef circleTex;
    std::shared_ptr<RankingAnim> headerAnim;
    std::shared_ptr<RankInAnim> markerAnim;
    platform::TexRef iconsTex;
    std::u16string alphabet;
    Int letterPos = 0;
    Int cursor = 0;
    Int entryRow = 0;

private:
    void drawTable();
    void drawRow(Int row);
    void editName();
};

}  // namespace qm
