// Piece movement: direction lists, pawn steps and castling data.
#pragma once

#include <cstdint>

#include "board/types.h"

inline constexpr int32_t is_slider[6] = {0, 0, 1, 1, 1, 0};

// Each list ends with 0; its order is the order of move generation.
inline constexpr int32_t piece_directions[6][9] = {
    {0},
    {-1, +1, +16, -16, +15, +17, -15, -17, 0},   // N: one step any way
    {+15, +17, -15, -17, 0},                     // bishop
    {-1, +1, +16, -16, 0},                       // rook
    {-1, +1, +16, -16, +15, +17, -15, -17, 0},   // queen
    {+14, +31, +33, +18, -14, -31, -33, -18, 0}, // royal piece: knight leaps
};

// The two capture steps, then the push.
inline constexpr int32_t pawn_steps[2][3] = {{+15, +17, +16}, {-15, -17, -16}};

struct CastleOption {
    int32_t right;
    int32_t passed; // must be empty and not attacked
    int32_t second; // must be empty
    int32_t target; // the king's target, must be empty
};

inline constexpr CastleOption castle_options[2][2] = {
    {{CASTLE_WHITE_KING, SQ_F1, SQ_G1, SQ_G1}, {CASTLE_WHITE_QUEEN, SQ_D1, SQ_B1, SQ_C1}},
    {{CASTLE_BLACK_KING, SQ_F8, SQ_G8, SQ_G8}, {CASTLE_BLACK_QUEEN, SQ_D8, SQ_B8, SQ_C8}},
};

// Rights kept by a move touching the square: castling &= mask[from] & mask[to].
inline constexpr auto castle_mask = [] {
    struct Masks {
        int32_t m[128];
    } t{};
    for (int32_t& v : t.m) v = ~0;
    t.m[SQ_A1] = ~CASTLE_WHITE_QUEEN;
    t.m[SQ_E1] = ~(CASTLE_WHITE_KING | CASTLE_WHITE_QUEEN);
    t.m[SQ_H1] = ~CASTLE_WHITE_KING;
    t.m[SQ_A8] = ~CASTLE_BLACK_QUEEN;
    t.m[SQ_E8] = ~(CASTLE_BLACK_KING | CASTLE_BLACK_QUEEN);
    t.m[SQ_H8] = ~CASTLE_BLACK_KING;
    return t;
}();

// The rook's move in a castling, chosen by the king's target square; any
// target other than g1, c1 and c8 is taken as g8.
struct RookMove {
    int32_t from;
    int32_t to;
};

constexpr RookMove castle_rook(int32_t king_target) {
    switch (king_target) {
    case SQ_G1:
        return {SQ_H1, SQ_F1};
    case SQ_C1:
        return {SQ_A1, SQ_D1};
    case SQ_C8:
        return {SQ_A8, SQ_D8};
    default:
        return {SQ_H8, SQ_F8};
    }
}
