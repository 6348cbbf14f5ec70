// Game end: draw detection, result lines and resignation.
#include <cstdio>

#include "board/game.h"
#include "board/state.h"
// The resign check reads the last search score and the opponent's clock.
#include "ethread/context.h"
#include "winboard/flags.h"
#include "winboard/output.h"

namespace {

constexpr const char* colour_names[2] = {"White", "Black"};

// The first bishop of a colour still on the board, or null.
const Piece* first_bishop(const BoardState& ctx, int32_t colour) {
    for (int32_t i = 0; i < ctx.piece_count[colour]; i++) {
        const Piece& pc = ctx.pieces[colour][i];
        if (pc.type == BISHOP && !pc.captured) return &pc;
    }
    return nullptr;
}

bool dark_square(int32_t sq) {
    return (((sq >> 4) ^ sq) & 1) == 0;
}

bool insufficient_material(const BoardState& ctx, const Position& p) {
    if (p.pawn_material[0] != 0 || p.pawn_material[1] != 0) return false;
    const int32_t a = p.piece_material[0], b = p.piece_material[1];
    if (shared_flags.knightmate_letters.load()) {
        // xboard's Knightmate forfeits the claim where mate is still
        // possible: a lone N mates a cornered K, and so can two bishops of
        // one colour. It takes the claim for bare kings and a lone bishop.
        if (a == 0 && b == 0) return true;
        if (a == 0 && b == 320) return first_bishop(ctx, p.side ^ 1) != nullptr;
        if (a == 320 && b == 0) return first_bishop(ctx, p.side) != nullptr;
        return false;
    }
    if (a == 0 && (b == 0 || b == 320)) return true;
    if (a == 320 && b == 0) return true;
    if (a == 320 && b == 320) {
        const Piece* w = first_bishop(ctx, WHITE);
        const Piece* k = first_bishop(ctx, BLACK);
        return w != nullptr && k != nullptr && dark_square(w->square) == dark_square(k->square);
    }
    return false;
}

} // namespace

void check_draw(const BoardState& ctx) {
    const Position& p = ctx.ply[0];
    if (insufficient_material(ctx, p)) {
        send_result("1/2-1/2", "Insufficient material");
        return;
    }
    if (p.fifty >= 100) {
        send_result("1/2-1/2", "Draw by 50-move rule");
        return;
    }
    const GameRecord& game = ctx.game;
    const int32_t n = game.move_count;
    if (n > 0) {
        int32_t count = 1;
        for (int32_t k = 0; k < n; k++)
            if (game.full_keys[k] == game.full_keys[n]) count++;
        if (count >= 3) send_result("1/2-1/2", "Draw by repetition");
    }
}

void send_result(const char* result, const char* reason) {
    if (reason != nullptr)
        send_line("%s {%s}", result, reason);
    else
        send_line("%s", result);
}

void announce_stalemate() {
    send_result("1/2-1/2", "Stalemate");
}

void announce_mate(int32_t winner) {
    char result[16], reason[32];
    snprintf(result, sizeof result, "%d-%d", winner ^ 1, winner);
    snprintf(reason, sizeof reason, "%s mates", colour_names[winner & 1]);
    send_result(result, reason);
}

int consider_resign(EngineContext& ctx, Position& p) {
    if (ctx.last_score >= -1200) return 0;
    if (uint32_t(ctx.opp_time) < 30000u) return 0;
    if (p.fifty > 10) return 0;
    const int32_t lead =
        (p.piece_material[1] + p.pawn_material[1]) - (p.piece_material[0] + p.pawn_material[0]);
    if (lead > -550) return 0;
    char result[16], reason[32];
    snprintf(result, sizeof result, "%d-%d", p.side ^ 1, p.side);
    snprintf(reason, sizeof reason, "%s resigns", colour_names[(p.side ^ 1) & 1]);
    send_result(result, reason);
    return 1;
}
