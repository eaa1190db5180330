/*
 * Keeps the top ten in four parallel arrays indexed by place and draws them from x 640. insert
 * shifts the lower places down and opens an empty name at the new place, setting Entering, or sets
 * Finished for a result below tenth. Each update then draws the table and, while Entering, edits
 * that name from the pad. reset only returns to Idle.
 */
#include "shell/RankingBoard.h"

#include "shell/GameConstants.h"
#include "shell/KeyRepeat.h"

namespace qm {

using namespace platform;

namespace {

// 26 letters, ten digits, then the delete and end entries, matching the alphabet string.
constexpr Int AlphabetSize = 38;
constexpr Int DeleteIndex = 36;  // the "d"
constexpr Int EndIndex = 37;     // the "e"

// Row 0 is at y 192 and each next row 48 lower, so row 9 sits at 624.
Int rowY(Int row) { return 192 + 48 * row; }

Colour circleColour(Int difficulty) {
    switch (difficulty) {
    case 0:
        return 0xFF0ED600;
    case 1:
        return 0xFFFFBB00;
    default:
        return 0xFFDB4D00;
    }
}

bool pressed(Int button) { return _pad(0, button) == 1; }

bool repeats(Int button) { return keyRepeat(_pad(0, button), 20, 10); }

}  // namespace

RankingBoard::RankingBoard()
    : capsFont(std::make_shared<CapsFont>()), tagFont(std::make_shared<RankTagFont>()),
      numberFontB(std::make_shared<NumberFontB>()), numberFontW(std::make_shared<NumberFontW>()) {
    // Each name holds three NUL characters until setDefaults or an entry replaces it.
    names.fill(std::u16string(3, u'\0'));
    headerTex = _makeTex("res/ranking_normal.png");
    circleTex = _makeTex("res/circle.png");
    headerAnim = std::make_shared<RankingAnim>();
    markerAnim = std::make_shared<RankInAnim>();
    iconsTex = _makeTex("res/icons.png");
    alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789de";
}

void RankingBoard::setDefaults() {
    struct Row {
        const char16_t* name;
        Int score;
        double seconds;
        Int difficulty;
    };
    static constexpr std::array<Row, 10> Defaults{{
        {u"QOX", 400, 610.1, 2},
        {u"ZUB", 160, 600.2, 1},
        {u"NYA", 100, 460.3, 0},
        {u"CAT", 80, 380.4, 0},
        {u"WEF", 60, 300.5, 0},
        {u"ZEK", 40, 180.6, 0},
        {u"LIN", 20, 100.7, 0},
        {u"EAR", 10, 40.8, 0},
        {u"DOG", 5, 20.9, 0},
        {u"ODG", 1, 500.0, 0},
    }};
    for (std::size_t i = 0; i < Defaults.size(); ++i) {
        names[i] = Defaults[i].name;
        scores[i] = Defaults[i].score;
        times[i] = Defaults[i].seconds;
        difficulties[i] = Defaults[i].difficulty;
    }
}

void RankingBoard::insert(Int score, double seconds, Int difficulty) {
    letterPos = 0;
    cursor = 0;
    // 10 means no place: the shift loop below then runs no step and the else branch finishes the
    // board.
    Int pos = 10;
    for (Int i = 0; i < 10; ++i) {
        const auto r = static_cast<std::size_t>(i);
        // A higher score wins; an equal score wins only with a shorter time, so a full tie goes
        // below the older entry.
        if (score > scores[r] || (score == scores[r] && seconds < times[r])) {
            pos = i;
            break;
        }
    }
    // Runs bottom up, so each row is copied before it is overwritten and the old tenth place drops
    // out; pos 3 copies 8 to 9 first and 3 to 4 last.
    for (Int j = 8; j >= pos; --j) {
        const auto from = static_cast<std::size_t>(j);
        names[from + 1] = names[from];
        scores[from + 1] = scores[from];
        times[from + 1] = times[from];
        difficulties[from + 1] = difficulties[from];
    }
    if (pos <= 9) {
        const auto r = static_cast<std::size_t>(pos);
        names[r].clear();
        scores[r] = score;
        times[r] = seconds;
        difficulties[r] = difficulty;
        state = RankingState::Entering;
    } else {
        state = RankingState::Finished;
    }
    entryRow = pos;
}

std::u16string RankingBoard::fractionDigits(double seconds) {
    // Cut, not rounded, from the time's own decimal text: the binary remainder
    // of 380.4 is 0.3999..., which would show a hundredth too little.
    const std::u16string text = _toStr(seconds);
    const Int point = _findStr(text, u".", -1);
    std::u16string digits;
    if (point >= 0) {
        const Int after = static_cast<Int>(text.size()) - point - 1;
        // At most two characters after the point: a text of "12.345" yields "34", one of "380.4"
        // yields "4", and a text with no point yields empty.
        digits = _sub(text, point + 1, after < 2 ? after : 2);
    }
    return digits;
}

void RankingBoard::update() {
    const bool entering = state == RankingState::Entering;
    drawTable();
    if (entering) editName();
}

void RankingBoard::drawTable() {
    if (state == RankingState::Entering) {
        // While a name is entered, the animated header takes the static picture's place.
        headerAnim->draw(640, 0);
    } else {
        _texDrawScale(headerTex, 640, 0, 464, 96, 0, 0, 232, 48, OpaqueWhite);
    }
    tagFont->draw(u"N", 736, 128);
    tagFont->draw(u"ST", 864, 128);
    _texDrawScale(iconsTex, 1024, 128, 32, 32, 0, 0, 16, 16, OpaqueWhite);
    for (Int i = 0; i < 10; ++i) drawRow(i);
}

void RankingBoard::drawRow(Int row) {
    const auto r = static_cast<std::size_t>(row);
    const Int y = rowY(row);
    if (row == 0) {
        // Under the place number, which is drawn over it.
        _texDrawScale(iconsTex, 640, 192, 32, 32, 16, 0, 16, 16, OpaqueWhite);
    }
    capsFont->draw(_toStr(row + 1), 640, y);
    capsFont->draw(names[r], 736, y);
    numberFontW->drawRight(_toStr(scores[r]), 928, y);
    // The whole seconds are right-aligned to x 1024 and the point with its cut digits is drawn
    // from there, so 380.4 reads as 380 then .4.
    numberFontB->drawRight(_toStr(static_cast<Int>(times[r])), 1024, y);
    numberFontB->draw(u"." + fractionDigits(times[r]), 1024, y);
    _texDrawScale(circleTex, 1088, static_cast<double>(y), 32, 32, 0, 0, 16, 16,
                  circleColour(difficulties[r]));
}

void RankingBoard::editName() {
    std::u16string& name = names[static_cast<std::size_t>(entryRow)];
    bool deleteRequested = false;
    if (pressed(PadButton::A)) {
        const Int c = cursor % AlphabetSize;
        if (c == DeleteIndex) {
            deleteRequested = true;
        } else if (c == EndIndex) {
            state = RankingState::Finished;  // the rest of this frame's entry still runs
        } else if (letterPos <= 1) {
            name += alphabet[static_cast<std::size_t>(cursor)];
            letterPos += 1;
        } else if (letterPos == 2) {
            name += alphabet[static_cast<std::size_t>(cursor)];
            letterPos = 3;
            cursor = EndIndex;
        }
    }
    // B or the delete entry removes the last letter. After a third letter the cursor is locked on
    // the end entry, so this is the only way to take a letter back.
    if ((pressed(PadButton::B) || deleteRequested) && letterPos >= 1 && letterPos <= 3) {
        name = name.substr(0, static_cast<std::size_t>(letterPos - 1));
        letterPos -= 1;
    }
    // Down and Right step forward, wrapping from the end entry (37) back to A (0).
    if ((repeats(PadButton::Down) || repeats(PadButton::Right)) && letterPos < 3) {
        cursor = (cursor + 1) % AlphabetSize;
    }
    if ((repeats(PadButton::Up) || repeats(PadButton::Left)) && letterPos < 3) {
        cursor = (cursor + AlphabetSize - 1) % AlphabetSize;
    }
    const Int y = rowY(entryRow);
    capsFont->draw(name, 736, y);
    // The cursor's letter is drawn in the next empty slot, 32 pixels per letter: with two letters
    // in, it sits at x 800.
    capsFont->draw(_sub(alphabet, cursor, 1), 736 + 32 * letterPos, y);
    markerAnim->draw(704, y);
}

bool RankingBoard::isIdle() { return state == RankingState::Idle; }

bool RankingBoard::isFinished() { return state == RankingState::Finished; }

void RankingBoard::reset() { state = RankingState::Idle; }

}  // namespace qm
