// Result lines: "1-0 {White mates}", "1/2-1/2 {Stalemate}", draws by rule and
// resignation.
#include "winboard/results.h"

#include <cstdio>

#include "board/game.h"
#include "board/state.h"
#include "io/output.h"

namespace {

// Indexed by side, 0 White and 1 Black, so side ^ 1 names the opponent.
constexpr const char* colour_names[2] = {"White", "Black"};

} // namespace

void check_draw(BoardState& ctx) {
    const GameEnd end = game_end(ctx);
    if (end.kind == GAME_DRAWN) send_result("1/2-1/2", end.reason);
}

// A draw by rule sends its line but still answers 0, so the answer tells only whether the side to
// move is without a legal move.
int announce_game_end(BoardState& ctx) {
    const GameEnd end = game_end(ctx);
    switch (end.kind) {
    case GAME_DRAWN:
        send_result("1/2-1/2", end.reason);
        return 0;
    case GAME_MATED:
        // The side to move is the one mated, so the other side wins.
        announce_mate(ctx.ply[0].side ^ 1);
        return 1;
    case GAME_STALEMATED:
        announce_stalemate();
        return 1;
    default:
        return 0;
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
    // Winner must be 0 or 1, as it also forms the score: 0 gives "1-0", 1 gives "0-1".
    snprintf(result, sizeof result, "%d-%d", winner ^ 1, winner);
    snprintf(reason, sizeof reason, "%s mates", colour_names[winner & 1]);
    send_result(result, reason);
}

int consider_resign(const Position& p, int32_t last_score, int32_t opp_time, int32_t threshold) {
    if (!resign_is_due(p, last_score, opp_time, threshold)) return 0;
    char result[16], reason[32];
    // The engine has moved, so p.side is the opponent, who wins: with 0 the line is "1-0 {Black
    // resigns}".
    snprintf(result, sizeof result, "%d-%d", p.side ^ 1, p.side);
    snprintf(reason, sizeof reason, "%s resigns", colour_names[(p.side ^ 1) & 1]);
    send_result(result, reason);
    return 1;
}
