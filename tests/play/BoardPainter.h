// Sets board rows from short pictures, so a test shows the cells it starts from.
//   '.' no cell        'o' closed empty      'r' closed reserved (never a bomb)
//   '*' closed bomb    'F' flag over bomb    'f' flag over empty
//   'g' flag over a reserved cell            'x' exploded bomb
//   '_' open (its number is worked out by renumbering the painted rows)
#pragma once

#include "support/CodePrinting.h"

#include "play/MineBoard.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::test {

inline void paintRow(MineBoard& board, std::int64_t y, const std::string& cells) {
    std::int64_t first = -1;
    std::int64_t last = -1;
    for (std::int64_t x = 0; x < MineBoard::Columns; ++x) {
        const char ch = cells.at(static_cast<std::size_t>(x));
        using enum CellState;
        using enum CellContent;
        CellState state = Closed;
        CellContent content = Empty;
        switch (ch) {
        case '.':
            state = NoCell;
            content = NeverBomb;
            break;
        case 'o':
            break;
        case 'r':
            content = NeverBomb;
            break;
        case '*':
            content = Bomb;
            break;
        case 'F':
            state = Flag;
            content = Bomb;
            break;
        case 'f':
            state = Flag;
            break;
        case 'g':
            state = Flag;
            content = NeverBomb;
            break;
        case 'x':
            state = Exploded;
            content = NeverBomb;
            break;
        case '_':
            state = Blank;
            break;
        default:
            throw std::invalid_argument("unknown cell picture character");
        }
        if (ch != '.') {
            if (first < 0) first = x;
            last = x;
        }
        board.setState(x, y, state);
        board.setContent(x, y, content);
    }
    const auto ring = static_cast<std::size_t>(y % MineBoard::RingRows);
    board.rowStarts[ring] = first < 0 ? 0 : first;
    board.rowWidths[ring] = first < 0 ? 0 : last - first + 1;
}

// Paints consecutive rows from `y0` down and gives open cells their numbers.
inline void paintRows(MineBoard& board, std::int64_t y0, std::initializer_list<std::string> rows) {
    std::int64_t y = y0;
    for (const std::string& row : rows) paintRow(board, y++, row);
    for (std::int64_t r = y0; r < y; ++r) board.renumberRow(r);
}

// The row's states (or contents) as a list, for comparing whole rows.
inline std::vector<CellState> rowStates(const MineBoard& board, std::int64_t y) {
    std::vector<CellState> out;
    for (std::int64_t x = 0; x < MineBoard::Columns; ++x) out.push_back(board.state(x, y));
    return out;
}

inline std::vector<CellContent> rowContents(const MineBoard& board, std::int64_t y) {
    std::vector<CellContent> out;
    for (std::int64_t x = 0; x < MineBoard::Columns; ++x) out.push_back(board.content(x, y));
    return out;
}

}  // namespace qm::test
