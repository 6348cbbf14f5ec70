// placeholder until this module is written
#include "board/tables.h"
const int32_t piece_value[6] = {100, 320, 320, 550, 950, 10000};
const int32_t material_value[6] = {0, 320, 320, 550, 950, 0};
const int32_t pawn_value[6] = {100, 0, 0, 0, 0, 0};
const int32_t piece_bit[12] = {1, 2, 4, 4, 8, 8, 16, 16, 32, 32, 64, 64};
HashKey piece_keys[6][2][128];
HashKey ep_keys[8];
HashKey castle_keys[16];
int32_t attack_mask_table[239];
int32_t attack_step_table[239];
void init_attack_tables() {}
void init_hash_keys() {}
