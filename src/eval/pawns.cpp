// Doubled and isolated pawns, cached by pawn key.
#include "eval/pawns.h"

#include <bit>

#include "board/hash_memory.h"
#include "board/state.h"

static_assert(sizeof(PawnHashEntry) == 16);
static_assert(PAWN == 0); // evaluate_pawns tests type and capture flag at once

namespace {

// 2^26 entries of 16 bytes: 1 GiB, whose size still prints as an int.
constexpr uint32_t MAX_PAWN_ENTRIES = 1u << 26;

constexpr uint64_t FILE_A_BITS = 0x0101010101010101ull;

constexpr int32_t ISOLATED_DOUBLED = -12;
constexpr int32_t ISOLATED_ONLY = -7;
constexpr int32_t DOUBLED_ONLY = -8;

// Number of pawns on the a-file of a set (bits 0, 8, ..., 56): one multiplication
// sums the bytes into the top byte.
int32_t file_count(uint64_t a_file) {
    return int32_t((a_file * FILE_A_BITS) >> 56);
}

// The files that hold a square of the set, as bits 0 (a-file) to 7: the
// eight ranks' bytes folded into one.
uint32_t file_set(uint64_t squares) {
    squares |= squares >> 32;
    squares |= squares >> 16;
    squares |= squares >> 8;
    return uint32_t(squares & 0xFF);
}

} // namespace

uint32_t pawn_hash_entry_count(uint32_t bytes) {
    return hash_entry_count(bytes, sizeof(PawnHashEntry), MAX_PAWN_ENTRIES);
}

uint64_t pawn_hash_bytes(const PawnHashTable& table) {
    return table.entries == nullptr ? 0 : (uint64_t(table.mask) + 1) * sizeof(PawnHashEntry);
}

bool alloc_pawn_hash(PawnHashTable& table, uint32_t bytes) {
    return replace_hash_table(table.entries, table.mask, pawn_hash_entry_count(bytes));
}

bool resize_pawn_hash(PawnHashTable& table, uint32_t bytes) {
    const uint32_t n = pawn_hash_entry_count(bytes);
    if (table.entries == nullptr || n != table.mask + 1) return alloc_pawn_hash(table, bytes);
    return true;
}

void free_pawn_hash(PawnHashTable& table) {
    if (table.entries != nullptr)
        free_hash_memory(table.entries, table.mask + 1, sizeof(PawnHashEntry));
    table.entries = nullptr;
    table.mask = 0;
}

void clear_pawn_hash(PawnHashTable& table) {
    clear_hash_table(table.entries, table.mask);
}

int32_t evaluate_pawns(const BoardState& ctx, const Position& p, PawnHashEntry& entry) {
    // Pawn sets, bit 8 * rank + file. Each piece's bit goes in under a mask
    // rather than a branch: which pieces are pawns follows no pattern the
    // branch predictor could learn.
    uint64_t pawns[2] = {0, 0};
    for (int32_t colour = 0; colour < 2; ++colour) {
        const Piece* list = ctx.pieces[colour];
        uint64_t set = 0;
        for (int32_t i = 0; i < ctx.piece_count[colour]; ++i) {
            const Piece& piece = list[i];
            const bool pawn = (piece.type | piece.captured) == 0; // PAWN is 0
            set |= square_bit(piece.square) & (0 - uint64_t(pawn));
        }
        pawns[colour] = set;
    }

    // A file's pawns are doubled when there are two or more of them, and
    // isolated when neither neighbouring file holds a pawn of their colour;
    // every pawn on the file carries the file's penalty. Only the files that
    // hold pawns are visited, taken from an 8-bit set of the files.
    int32_t penalty[2] = {0, 0};
    for (int32_t colour = 0; colour < 2; ++colour) {
        const uint64_t own = pawns[colour];
        const uint32_t files = file_set(own);
        const uint32_t isolated_files = files & ~((files << 1) | (files >> 1));
        for (uint32_t left = files; left != 0; left &= left - 1) {
            const int32_t file = std::countr_zero(left);
            const int32_t count = file_count((own >> file) & FILE_A_BITS);
            const bool isolated = (isolated_files >> file) & 1;
            const bool doubled = count >= 2;
            const int32_t each = isolated ? (doubled ? ISOLATED_DOUBLED : ISOLATED_ONLY)
                                          : (doubled ? DOUBLED_ONLY : 0);
            penalty[colour] += each * count;
        }
    }

    const int32_t score = penalty[WHITE] - penalty[BLACK];
    entry.key_low = p.pawn_key.low;
    entry.key_high = p.pawn_key.high;
    entry.score = score;
    return p.side == BLACK ? -score : score;
}
