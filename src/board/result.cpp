// Game end: draw detection, mate and stalemate, and when to resign.
#include "board/game.h"
#include "board/movegen.h"
#include "board/state.h"
#include "board/tables.h"

namespace {

// The engine resigns below minus its threshold, with the fifty-move count at
// most RESIGN_FIFTY_MOST, when the opponent leads by a rook or more.
constexpr int32_t RESIGN_FIFTY_MOST = 10;

// The only dead material in Knightmate is bare royals: a lone N, or a lone
// bishop helped by its royal, can still mate.
bool insufficient_material(const Position& p) {
    return p.pawn_material[0] == 0 && p.pawn_material[1] == 0 && p.piece_material[0] == 0 &&
           p.piece_material[1] == 0;
}

// Why the position to move in ply[0] is drawn by rule, or null.
const char* draw_reason(const BoardState& ctx) {
    const Position& p = ctx.ply[0];
    if (insufficient_material(p)) return "Insufficient material";
    if (p.fifty >= 100) return "Draw by 50-move rule";
    const GameRecord& game = ctx.game;
    const int32_t n = game.move_count;
    if (n > 0) {
        int32_t count = 1;
        for (int32_t k = 0; k < n; k++)
            if (game.full_keys[k] == game.full_keys[n]) count++;
        if (count >= 3) return "Draw by repetition";
    }
    return nullptr;
}

bool has_legal_move(BoardState& ctx) {
    Position& p = ctx.ply[0];
    generate_legal_moves(ctx, p);
    return p.moves != ctx.ply[1].moves;
}

} // namespace

// A position without a legal move ends in mate or stalemate, which is its
// one result: no draw is claimed for it.
GameEnd game_end(BoardState& ctx) {
    if (!has_legal_move(ctx)) return {ctx.ply[0].in_check ? GAME_MATED : GAME_STALEMATED, nullptr};
    if (const char* reason = draw_reason(ctx)) return {GAME_DRAWN, reason};
    return {GAME_GOES_ON, nullptr};
}

bool resign_is_due(const Position& p, int32_t last_score, int32_t opp_time, int32_t threshold) {
    if (last_score >= -threshold) return false;
    // A clock at or below zero (the GUI keeps sending it after a flag falls
    // unclaimed) is no time left.
    if (opp_time < SAFE_OPPONENT_TIME) return false;
    if (p.fifty > RESIGN_FIFTY_MOST) return false;
    const int32_t lead =
        (p.piece_material[1] + p.pawn_material[1]) - (p.piece_material[0] + p.pawn_material[0]);
    return lead <= -ROOK_VALUE;
}
