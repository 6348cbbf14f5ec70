// Exact attack answers for a move just made, from the lines through the
// squares it touched instead of a scan of every enemy piece.
#pragma once

#include "board/types.h"

struct BoardState;

// Both take the position p the move m was made from; the board shows the
// position after m. They assume that in p the side not to move was not in
// check, and that p.in_check is right: true of every position the board
// holds, since a legal move leaves no such check and the FEN reader refuses
// a position in which the side to move could take the other king.

// Whether m left the mover's own king attacked. In check, m must be a move
// of the king, en passant, or land on one of check_answers' squares
// (may_answer in board/answers.h); any other move is illegal unmade.
bool move_exposes_king(const BoardState& ctx, const Position& p, const Move& m);
// Whether m attacks the other side's king.
bool move_gives_check(const BoardState& ctx, const Position& p, const Move& m);
