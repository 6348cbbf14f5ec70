// Evaluation tables, 128 cells each in 0x88 layout (cells off the board hold 0).
#pragma once

#include <array>
#include <cstdint>

using SquareTable = std::array<int32_t, 128>;
using ColourTables = std::array<SquareTable, 2>; // [colour]

// [type][colour][square]; Black's tables are White's mirrored rank for rank.
extern const std::array<ColourTables, 6> piece_square;
// King in the end game, [colour][square].
extern const ColourTables endgame_king;
// Wing of a king's square: 2 queen side, 1 centre, 0 king side.
extern const std::array<int8_t, 128> king_wing;
// Step from an N piece or bishop to the pawn square it may block (d3/e3, d6/e6).
extern const ColourTables minor_block_step;
// Pawn tables per king wing, [wing][colour][square]: the shelter values
// written over the pawn table.
extern const std::array<ColourTables, 3> pawn_tables;

// The weight channels of square_weights (board/tables.h), which these tables
// define: the pawn table of each king wing (channels 0 to 2), then the other
// pieces' tables; nothing for the king.
constexpr int32_t PIECE_CHANNEL = 3;

// What the evaluation reads for a king on a square, by [phase][colour][square]
// (phase 1 the middle game, 0 the end game): its table value, the wing whose
// pawn table counts (the centre in the end game) and the step towards the
// corner rook it may shut in (0 in the end game, where none is looked for).
// One load in place of three tables.
struct KingSquare {
    int16_t value;
    int8_t wing;
    int8_t rook_step;
};
using KingSquareTable = std::array<std::array<std::array<KingSquare, 128>, 2>, 2>;
extern const KingSquareTable king_squares;
