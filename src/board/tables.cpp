// Constant tables: piece data, the attack tables and the Zobrist keys, the
// last two computed by the compiler.
#include "board/tables.h"

#include "board/pieces.h"

constexpr int32_t piece_value[6] = {PAWN_VALUE, MINOR_VALUE, MINOR_VALUE,
                                    ROOK_VALUE, QUEEN_VALUE, KING_VALUE};
constexpr int32_t material_value[6] = {0, MINOR_VALUE, MINOR_VALUE, ROOK_VALUE, QUEEN_VALUE, 0};
constexpr int32_t pawn_value[6] = {PAWN_VALUE, 0, 0, 0, 0, 0};
constexpr int32_t piece_bit[12] = {1, 2, 4, 4, 8, 8, 16, 16, 32, 32, 64, 64};

namespace {

struct AttackTables {
    std::array<int32_t, DIFFERENCE_COUNT> mask{};
    std::array<int32_t, DIFFERENCE_COUNT> step{};
};

constexpr AttackTables build_attack_tables() {
    AttackTables t;
    for (int32_t c = 0; c < 2; c++) {
        for (int32_t k = 0; k < 2; k++) {
            int32_t s = pawn_steps[c][k];
            t.mask[s + DIFFERENCE_OFFSET] |= piece_bit[c];
            t.step[s + DIFFERENCE_OFFSET] = s;
        }
    }
    for (int32_t type = COMMONER; type <= KING; type++) {
        int32_t reach = is_slider[type] ? 7 : 1;
        for (const int32_t* d = piece_directions[type]; *d != 0; d++) {
            for (int32_t j = 1; j <= reach; j++) {
                t.mask[j * *d + DIFFERENCE_OFFSET] |= piece_bit[type * 2];
                t.step[j * *d + DIFFERENCE_OFFSET] = *d;
            }
        }
    }
    return t;
}

constexpr AttackTables attack_tables = build_attack_tables();

// The 15-bit linear congruential generator in its unseeded state, so the
// keys are the same on every build.
struct KeyDrawer {
    uint32_t x = 1;
    constexpr uint32_t draw() {
        x = x * 214013u + 2531011u;
        return (x >> 16) & 0x7FFF;
    }
    constexpr HashKey key() {
        uint32_t a = draw(), b = draw(), c = draw();
        return {a ^ (b << 15) ^ (c << 30), c >> 2};
    }
};

struct KeyTables {
    PieceKeys piece{};
    std::array<HashKey, 8> ep{};
    std::array<HashKey, 16> castle{};
};

// Drawn in this order: the piece keys by type, colour and square (skipping
// the squares off the board), the en-passant keys, the castling keys.
constexpr KeyTables build_keys() {
    KeyTables t;
    KeyDrawer drawer;
    for (int32_t type = 0; type < 6; type++) {
        for (int32_t colour = 0; colour < 2; colour++) {
            for (int32_t sq = 0; sq < 128; sq++) {
                if ((sq & 8) == 0) t.piece.key[type][colour][sq] = drawer.key();
            }
        }
    }
    for (HashKey& k : t.ep) k = drawer.key();
    for (HashKey& k : t.castle) k = drawer.key();
    return t;
}

constexpr KeyTables keys = build_keys();

} // namespace

constexpr PieceKeys piece_keys = keys.piece;
constexpr std::array<HashKey, 8> ep_keys = keys.ep;
constexpr std::array<HashKey, 16> castle_keys = keys.castle;
constexpr std::array<int32_t, DIFFERENCE_COUNT> attack_mask_table = attack_tables.mask;
constexpr std::array<int32_t, DIFFERENCE_COUNT> attack_step_table = attack_tables.step;
