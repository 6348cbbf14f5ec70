// The evaluation's constant tables. White's tables are written rank 8 first,
// as a board is drawn; the 0x88 tables for both colours are built from them
// at compile time.
#include "eval/tables.h"

#include "board/tables.h"

namespace {

using Grid = std::array<std::array<int32_t, 8>, 8>; // [row from rank 8][file]

// White's table in 0x88 layout.
constexpr SquareTable white_table(const Grid& g) {
    SquareTable t{};
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) t[rank * 16 + file] = g[7 - rank][file];
    return t;
}

// White's table and its rank-for-rank mirror image for Black.
constexpr ColourTables both_colours(const Grid& g) {
    ColourTables t{};
    t[0] = white_table(g);
    for (int sq = 0; sq < 128; ++sq)
        if ((sq & 0x88) == 0) t[1][sq] = t[0][sq ^ 0x70];
    return t;
}

constexpr Grid PAWN_GRID = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {10, 15, 24, 32, 32, 24, 15, 10},
    {10, 15, 24, 32, 32, 24, 15, 10},
    {6, 11, 18, 27, 27, 16, 11, 6},
    {4, 7, 18, 25, 25, 16, 7, 4},
    {4, 6, 12, 12, 12, 4, 6, 4},
    {2, 3, 4, 0, 0, 4, 3, 2},
    {0, 0, 0, 0, 0, 0, 0, 0},
}};

constexpr Grid COMMONER_GRID = {{
    {-7, -3, 1, 3, 3, 1, -3, -7},
    {2, 6, 14, 20, 20, 14, 6, 2},
    {6, 14, 28, 32, 32, 28, 14, 6},
    {8, 18, 30, 32, 32, 30, 18, 8},
    {8, 18, 26, 30, 30, 26, 18, 8},
    {6, 14, 22, 26, 26, 22, 14, 6},
    {2, 6, 14, 20, 20, 14, 6, 2},
    {-7, -3, 1, 3, 3, 1, -3, -7},
}};

constexpr Grid BISHOP_GRID = {{
    {16, 16, 16, 16, 16, 16, 16, 16},
    {16, 29, 31, 31, 31, 31, 29, 16},
    {16, 28, 32, 32, 32, 32, 28, 16},
    {16, 26, 32, 32, 32, 32, 26, 16},
    {16, 26, 32, 32, 32, 32, 26, 16},
    {26, 28, 32, 32, 32, 32, 28, 26},
    {26, 29, 31, 31, 31, 31, 29, 26},
    {16, 16, 16, 16, 16, 16, 16, 16},
}};

constexpr Grid ROOK_GRID = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {10, 10, 10, 10, 10, 10, 10, 10},
    {-2, 0, 0, 0, 0, 0, 0, -2},
    {-2, 0, 0, 0, 0, 0, 0, -2},
    {-2, 0, 0, 0, 0, 0, 0, -2},
    {-2, 0, 0, 0, 0, 0, 0, -2},
    {-2, 0, 0, 0, 0, 0, 0, -2},
    {0, 0, 0, 3, 3, 0, 0, 0},
}};

constexpr Grid QUEEN_GRID = {{
    {-2, -2, 0, 0, 0, 0, 0, 0},
    {-2, -2, 0, 0, 0, 0, 0, 0},
    {-2, -2, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 2, 2, 0, 0, 0},
    {0, 0, 0, 2, 2, 0, 0, 0},
    {0, 1, 1, 1, 1, 0, 0, 0},
    {0, 0, 1, 1, 1, 0, 0, 0},
    {-2, -2, -2, 0, 0, -2, -2, -2},
}};

constexpr Grid KING_GRID = {{
    {-20, -20, -20, -20, -20, -20, -20, -20},
    {-20, -20, -20, -20, -20, -20, -20, -20},
    {-20, -20, -20, -20, -20, -20, -20, -20},
    {-20, -20, -20, -20, -20, -20, -20, -20},
    {-20, -20, -20, -20, -20, -20, -20, -20},
    {-7, -15, -15, -15, -15, -15, -15, -7},
    {-5, -5, -12, -12, -12, -12, -5, -5},
    {3, 3, 8, -12, -8, -12, 10, 5},
}};

constexpr Grid ENDGAME_KING_GRID = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 4, 5, 5, 4, 2, 0},
    {0, 7, 10, 12, 12, 10, 7, 0},
    {1, 4, 12, 15, 15, 12, 4, 1},
    {1, 4, 10, 10, 10, 10, 4, 1},
    {1, 4, 6, 7, 7, 6, 4, 1},
    {0, 2, 4, 5, 5, 4, 2, 0},
    {0, 0, 1, 2, 2, 1, 0, 0},
}};

constexpr Grid KING_WING_GRID = {{
    {2, 2, 2, 1, 1, 1, 0, 0},
    {2, 2, 1, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 1, 1, 1, 1, 0, 0},
    {2, 2, 2, 1, 1, 1, 0, 0},
}};

constexpr std::array<int8_t, 128> build_king_wing() {
    std::array<int8_t, 128> t{};
    const SquareTable w = white_table(KING_WING_GRID);
    for (int sq = 0; sq < 128; ++sq) t[sq] = int8_t(w[sq]);
    return t;
}

constexpr ColourTables build_minor_block_step() {
    ColourTables t{};
    t[0][3 + 2 * 16] = t[0][4 + 2 * 16] = -16; // d3, e3 look at d2, e2
    t[1][3 + 5 * 16] = t[1][4 + 5 * 16] = 16;  // d6, e6 look at d7, e7
    return t;
}

// Step from a king towards the corner rook it may shut in (b1, c1, f1, g1 and rank 8).
constexpr ColourTables build_king_rook_step() {
    ColourTables t{};
    for (int c = 0; c < 2; ++c) {
        const int base = c == 0 ? 0 : 7 * 16;
        t[c][base + 1] = t[c][base + 2] = -1; // b, c: towards the a-file
        t[c][base + 5] = t[c][base + 6] = 1;  // f, g: towards the h-file
    }
    return t;
}

} // namespace

constexpr std::array<ColourTables, 6> piece_square = {
    both_colours(PAWN_GRID), both_colours(COMMONER_GRID), both_colours(BISHOP_GRID),
    both_colours(ROOK_GRID), both_colours(QUEEN_GRID),    both_colours(KING_GRID),
};

const ColourTables endgame_king = both_colours(ENDGAME_KING_GRID);

namespace {

// Pawn shelter values, row k = White's rank k + 1, column m = file a + m.
constexpr std::array<std::array<int8_t, 16>, 8> pawn_shelter = {{
    {},
    {35, 35, 12}, // rank 2
    {20, 20, 12}, // rank 3
    {15, 15, 18}, // rank 4
    {10, 11, 18}, // rank 5
    {},
    {},
    {},
}};

} // namespace

const std::array<int8_t, 128> king_wing = build_king_wing();
const ColourTables minor_block_step = build_minor_block_step();

namespace {

// The pawn table with the shelter values of a king on the wing written over
// it, mirrored for the king side and for Black; the centre keeps the plain table.
constexpr std::array<ColourTables, 3> build_pawn_tables() {
    std::array<ColourTables, 3> tables{};
    for (int wing = 0; wing < 3; ++wing) {
        for (int colour = 0; colour < 2; ++colour) {
            SquareTable& table = tables[wing][colour];
            table = piece_square[0][colour];
            if (wing == 1) continue;
            for (int row = 1; row <= 6; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int32_t v = pawn_shelter[row][column];
                    if (v == 0) continue;
                    const int rank = colour == 0 ? row : 7 - row;
                    const int file = wing == 2 ? column : 7 - column;
                    table[rank * 16 + file] = v;
                }
            }
        }
    }
    return tables;
}

} // namespace

constexpr std::array<ColourTables, 3> pawn_tables = build_pawn_tables();

namespace {

constexpr SquareWeightTable build_square_weights() {
    static_assert(WEIGHT_CHANNELS == PIECE_CHANNEL + 1);
    SquareWeightTable t{};
    for (int colour = 0; colour < 2; ++colour) {
        for (int sq = 0; sq < 128; ++sq) {
            for (int wing = 0; wing < 3; ++wing)
                t[PAWN][colour][sq].w[wing] = pawn_tables[wing][colour][sq];
            for (int type = COMMONER; type <= QUEEN; ++type)
                t[type][colour][sq].w[PIECE_CHANNEL] = piece_square[type][colour][sq];
        }
    }
    return t;
}

} // namespace

constinit const SquareWeightTable square_weights = build_square_weights();

namespace {

constexpr KingSquareTable build_king_squares() {
    KingSquareTable t{};
    const ColourTables end = both_colours(ENDGAME_KING_GRID);
    const std::array<int8_t, 128> wing = build_king_wing();
    const ColourTables rook_step = build_king_rook_step();
    for (int colour = 0; colour < 2; ++colour) {
        for (int sq = 0; sq < 128; ++sq) {
            t[0][colour][sq] = {int16_t(end[colour][sq]), 1, 0}; // wing 1: the centre
            t[1][colour][sq] = {int16_t(piece_square[KING][colour][sq]), wing[sq],
                                int8_t(rook_step[colour][sq])};
        }
    }
    return t;
}

} // namespace

constexpr KingSquareTable king_squares = build_king_squares();
