// Coordinate and algebraic move text.
#pragma once

#include "board/types.h"

struct BoardState;

struct SanInfo {
    int32_t from;
    int32_t to;
    int32_t flags;
    int32_t san_flags; // SAN_FILE, SAN_RANK, SAN_CHECK, SAN_MATE
    int32_t type;      // type of the moving piece before the move
};

constexpr int32_t SAN_FILE = 1, SAN_RANK = 2, SAN_CHECK = 4, SAN_MATE = 8;
constexpr int32_t MOVE_TEXT_SIZE = 6; // "e7e8q" and the terminator
constexpr int32_t SAN_TEXT_SIZE = 10;

void move_to_text(const Move& m, char* buffer);
void prepare_san(BoardState& ctx, Position& p, const Move& m, SanInfo& info);
void write_san(const SanInfo& info, char* buffer);
// The algebraic text of m in p (SAN_TEXT_SIZE bytes): prepare_san, then
// write_san. The legal moves of p must be generated.
void move_to_san(BoardState& ctx, Position& p, const Move& m, char* buffer);
