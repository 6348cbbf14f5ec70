// Board model shared by every part of the engine: squares, pieces, moves,
// hash keys, the per-ply Position record and the game record.
#pragma once

#include <cstdint>

// Squares are 0x88 numbers: rank * 16 + file, a1 = 0, h8 = 119.
constexpr int32_t SQ_A1 = 0, SQ_B1 = 1, SQ_C1 = 2, SQ_D1 = 3, SQ_E1 = 4, SQ_F1 = 5, SQ_G1 = 6,
                  SQ_H1 = 7;
// The last square of White's pawn start rank and the first of Black's.
constexpr int32_t SQ_H2 = 23, SQ_A7 = 96;
constexpr int32_t SQ_A8 = 112, SQ_B8 = 113, SQ_C8 = 114, SQ_D8 = 115, SQ_E8 = 116, SQ_F8 = 117,
                  SQ_G8 = 118, SQ_H8 = 119;
// A difference of two squares runs from -119 (h8 to a1) to +119: a table
// indexed by one holds DIFFERENCE_COUNT cells from -DIFFERENCE_OFFSET on.
constexpr int32_t DIFFERENCE_OFFSET = SQ_H8, DIFFERENCE_COUNT = 2 * DIFFERENCE_OFFSET + 1;
constexpr bool on_board(int32_t sq) {
    return (sq & 0x88) == 0;
}
constexpr int32_t make_square(int32_t file, int32_t rank) {
    return rank * 16 + file;
}
// A square's bit in a 64-bit set of squares: bit 8 * rank + file.
constexpr int32_t square64(int32_t sq) {
    return (sq + (sq & 7)) >> 1;
}
// By table: a load, and no 64-bit shift, which 32-bit systems do in several steps.
inline constexpr auto SQUARE_BITS = [] {
    struct Bits {
        uint64_t at[128];
    } b{};
    for (int32_t sq = 0; sq < 128; sq++) b.at[sq] = (sq & 0x88) ? 0 : uint64_t(1) << square64(sq);
    return b;
}();
constexpr uint64_t square_bit(int32_t sq) {
    return SQUARE_BITS.at[sq];
}
// The square of bit n of a set.
constexpr int32_t square_of_bit(int32_t n) {
    return n + (n & ~7);
}

constexpr int32_t WHITE = 0, BLACK = 1;

// Piece types. Type 1 (letter N) steps one square in any direction and is
// not royal; type 5 (letter K) is the royal piece and leaps like a knight.
constexpr int32_t PAWN = 0, COMMONER = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5;

constexpr int32_t MAX_PLY = 256;
constexpr int32_t MOVE_STACK_SIZE = 8192;
constexpr int32_t MAX_GAME_MOVES = 2048;
constexpr int32_t FEN_SIZE = 256; // 255 characters and the terminator
constexpr int32_t WEIGHT_CHANNELS = 4;

// Move flags.
constexpr int32_t FLAG_PROMOTION_MASK = 0xF;
constexpr int32_t FLAG_DOUBLE_PUSH = 0x10000;
constexpr int32_t FLAG_EN_PASSANT = 0x20000;
constexpr int32_t FLAG_CASTLING = 0x40000;
constexpr int32_t FLAG_CAPTURE = 0x80000;

// Ordering keys written by the generator and the search.
constexpr uint32_t KEY_CAPTURE = 0x20000;
constexpr uint32_t KEY_QUEEN_PROMOTION = 0x10000;
constexpr uint32_t KEY_TABLE_HINT = 0x40000;
constexpr uint32_t KEY_FOLLOW = 0x80000;

// Castling rights.
constexpr int32_t CASTLE_WHITE_KING = 1, CASTLE_WHITE_QUEEN = 2, CASTLE_BLACK_KING = 4,
                  CASTLE_BLACK_QUEEN = 8;

struct Piece {
    int32_t type;
    int32_t colour;
    int32_t captured; // 1 while captured by a move not yet taken back
    int32_t square;
    int32_t value;
};

// One pointer a cell, so that the processor's addressing scales a square to
// its cell by itself.
struct BoardSquare {
    Piece* piece; // null when empty
};

// 64-bit Zobrist key held as two 32-bit halves, low half first.
struct HashKey {
    uint32_t low;
    uint32_t high;

    constexpr HashKey& operator^=(const HashKey& o) {
        low ^= o.low;
        high ^= o.high;
        return *this;
    }
    friend constexpr HashKey operator^(HashKey a, const HashKey& b) { return a ^= b; }
    friend constexpr bool operator==(const HashKey& a, const HashKey& b) {
        return a.low == b.low && a.high == b.high;
    }
    constexpr bool is_zero() const { return (low | high) == 0; }
    constexpr uint64_t value() const { return (uint64_t(high) << 32) | low; }
};

struct Move {
    int32_t from;
    int32_t to;    // for castling the king's target square
    uint32_t key;  // ordering key, compared unsigned
    int32_t flags; // FLAG_* bits, low four bits the promotion type
};

constexpr Move NO_MOVE = {-1, -1, 0, 0};

// The move of a transposition-table slot, copied into the ply record when
// the table is probed (the slot may be overwritten before the moves are
// ordered): from -1 is none.
struct TableMove {
    int8_t from;
    int8_t to;
    uint8_t promotion;
};

constexpr TableMove NO_TABLE_MOVE = {-1, -1, 0};

// One record per search ply; ply[0] is the game's current position.
struct Position {
    int32_t side;
    int32_t ep_square; // square skipped by the last double push, or -1
    int32_t castling;
    int32_t fifty;
    Move* moves; // this ply's list in move_stack; it ends at ply[n+1].moves
    // search window and depth
    int32_t alpha;
    int32_t beta;
    int32_t depth;
    int32_t piece_material[2]; // [0] side to move, [1] the other side
    int32_t pawn_material[2];
    HashKey key;
    HashKey pawn_key;
    // Running sums of square_weights over the pieces on the board, per
    // colour and weight channel (board/tables.h).
    int32_t square_sums[2][WEIGHT_CHANNELS];
    // search fields
    TableMove deep_move_slot;
    TableMove recent_move_slot;
    Move follow_move;
    int32_t pv_length;
    int32_t null_move;
    int32_t in_check;
    // With several threads: the node is in its move loop, where it may leave
    // moves for last (another thread's finished verdict can end it there).
    int32_t deferring;
    Piece* captured; // piece captured by the move last made from here
    // Last, so that the fields above, which every move reads and writes,
    // share the record's first cache lines.
    Move pv[MAX_PLY];
};

struct GameRecord {
    char start_fen[FEN_SIZE];
    Move moves[MAX_GAME_MOVES];
    HashKey keys[MAX_GAME_MOVES + 1];
    HashKey full_keys[MAX_GAME_MOVES + 1];
    int32_t move_count;
    int32_t start_move_number;
};
