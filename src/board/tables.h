// Constant tables, built at compile time: piece data, attack tables and Zobrist keys.
#pragma once

#include <array>
#include <cstdint>

#include "board/types.h"

// Piece values in centipawns. The N piece and the bishop, the minor pieces,
// are worth the same; the royal piece's value only orders the captures.
constexpr int32_t PAWN_VALUE = 100, MINOR_VALUE = 320, ROOK_VALUE = 550, QUEEN_VALUE = 950,
                  KING_VALUE = 10000;

extern const int32_t piece_value[6];
extern const int32_t material_value[6];
extern const int32_t pawn_value[6];
extern const int32_t piece_bit[12]; // indexed by type * 2 + colour

constexpr HashKey SIDE_KEY = {0x84CD6731u, 0x21D420B8u};

// piece_keys[type][colour][square]; the squares off the board hold zero
// keys. A plain array inside, so that make_move indexes it as a global
// array.
struct PieceKeys {
    HashKey key[6][2][128];
    constexpr const HashKey (&operator[](int32_t type) const)[2][128] { return key[type]; }
};
extern const PieceKeys piece_keys;
extern const std::array<HashKey, 8> ep_keys;
extern const std::array<HashKey, 16> castle_keys;

// Indexed by a square difference -119 ... +119: the piece bits of the
// pieces that can attack along it, and the step of that attack.
extern const std::array<int32_t, DIFFERENCE_COUNT> attack_mask_table;
extern const std::array<int32_t, DIFFERENCE_COUNT> attack_step_table;
inline int32_t attack_mask(int32_t d) {
    return attack_mask_table[d + DIFFERENCE_OFFSET];
}
inline int32_t attack_step(int32_t d) {
    return attack_step_table[d + DIFFERENCE_OFFSET];
}

// Per-piece weights by [type][colour][square][channel], whose sums over the
// pieces on the board every Position keeps up to date (square_sums), as it
// does the material. The evaluation owns the table: it defines it, constant,
// from its piece-square tables (eval/tables.cpp), and nothing writes it.
struct SquareWeights {
    int32_t w[WEIGHT_CHANNELS];
};
// square_weights[type][colour][square], a plain array inside like PieceKeys.
struct SquareWeightTable {
    SquareWeights weights[6][2][128];
    constexpr SquareWeights (&operator[](int32_t type))[2][128] { return weights[type]; }
    constexpr const SquareWeights (&operator[](int32_t type) const)[2][128] {
        return weights[type];
    }
};
extern const SquareWeightTable square_weights;
