// The board's own state: piece lists, the 0x88 board, the ply records with
// their move lists, and the game record. The board, notation and evaluation
// work on this alone.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState {
    Piece pieces[2][16];
    int32_t piece_count[2];
    // The squares each colour's pieces stand on (square_bit); kept with the
    // board, so that the capture generator finds targets without walking.
    uint64_t occupied[2];
    BoardSquare board[128];
    Position ply[MAX_PLY];
    Move move_stack[MOVE_STACK_SIZE];
    GameRecord game;
};
