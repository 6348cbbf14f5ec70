// Start-up tables: piece data, the attack tables and the Zobrist keys.
#include "board/tables.h"

#include "board/pieces.h"

const int32_t piece_value[6] = {100, 320, 320, 550, 950, 10000};
const int32_t material_value[6] = {0, 320, 320, 550, 950, 0};
const int32_t pawn_value[6] = {100, 0, 0, 0, 0, 0};
const int32_t piece_bit[12] = {1, 2, 4, 4, 8, 8, 16, 16, 32, 32, 64, 64};

HashKey piece_keys[6][2][128];
HashKey ep_keys[8];
HashKey castle_keys[16];
SquareWeights square_weights[6][2][128];
int32_t attack_mask_table[239];
int32_t attack_step_table[239];

void init_attack_tables() {
    for (int32_t i = 0; i < 239; i++) {
        attack_mask_table[i] = 0;
        attack_step_table[i] = 0;
    }
    for (int32_t c = 0; c < 2; c++) {
        for (int32_t k = 0; k < 2; k++) {
            int32_t s = pawn_steps[c][k];
            attack_mask_table[s + 119] |= piece_bit[c];
            attack_step_table[s + 119] = s;
        }
    }
    for (int32_t type = COMMONER; type <= KING; type++) {
        int32_t reach = is_slider[type] ? 7 : 1;
        for (const int32_t* d = piece_directions[type]; *d != 0; d++) {
            for (int32_t j = 1; j <= reach; j++) {
                attack_mask_table[j * *d + 119] |= piece_bit[type * 2];
                attack_step_table[j * *d + 119] = *d;
            }
        }
    }
}

namespace {

// The 15-bit linear congruential generator in its unseeded state, so the
// keys are the same on every run.
struct KeyDrawer {
    uint32_t x = 1;
    uint32_t draw() {
        x = x * 214013u + 2531011u;
        return (x >> 16) & 0x7FFF;
    }
    HashKey key() {
        uint32_t a = draw(), b = draw(), c = draw();
        return {a ^ (b << 15) ^ (c << 30), c >> 2};
    }
};

} // namespace

void init_hash_keys() {
    KeyDrawer drawer;
    for (int32_t type = 0; type < 6; type++) {
        for (int32_t colour = 0; colour < 2; colour++) {
            for (int32_t sq = 0; sq < 128; sq++) {
                if (sq & 8) {
                    piece_keys[type][colour][sq] = {0, 0};
                    continue;
                }
                piece_keys[type][colour][sq] = drawer.key();
            }
        }
    }
    for (HashKey& k : ep_keys) k = drawer.key();
    for (HashKey& k : castle_keys) k = drawer.key();
}
