// Start-up tables: piece data, attack tables and Zobrist keys.
#pragma once

#include <cstdint>

#include "board/types.h"

extern const int32_t piece_value[6];
extern const int32_t material_value[6];
extern const int32_t pawn_value[6];
extern const int32_t piece_bit[12]; // indexed by type * 2 + colour

constexpr HashKey SIDE_KEY = {0x84CD6731u, 0x21D420B8u};

extern HashKey piece_keys[6][2][128];
extern HashKey ep_keys[8];
extern HashKey castle_keys[16];

// Indexed by a square difference -119 ... +119.
extern int32_t attack_mask_table[239];
extern int32_t attack_step_table[239];
inline int32_t attack_mask(int32_t d) {
    return attack_mask_table[d + 119];
}
inline int32_t attack_step(int32_t d) {
    return attack_step_table[d + 119];
}

// Per-piece weights by [type][colour][square][channel], whose sums over the
// pieces on the board every Position keeps up to date (square_sums), as it
// does the material. The evaluation fills them at start-up with its
// piece-square values; a position read before that carries zero sums.
struct SquareWeights {
    int32_t w[WEIGHT_CHANNELS];
};
extern SquareWeights square_weights[6][2][128];

void init_attack_tables();
void init_hash_keys();
