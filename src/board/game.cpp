// Game moves: playing coordinate text on the game record, and take-back.
#include "board/game.h"

#include <cstring>
#include <memory>

#include "board/letters.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"

namespace {

// Drops the pieces captured by game moves from the lists; the others keep
// their order, so the king stays in slot 0.
void compact_pieces(BoardState& ctx) {
    for (int32_t c = 0; c < 2; c++) {
        int32_t kept = 0;
        for (int32_t i = 0; i < ctx.piece_count[c]; i++) {
            const Piece pc = ctx.pieces[c][i];
            if (pc.captured) continue;
            ctx.pieces[c][kept] = pc;
            ctx.board[pc.square].piece = &ctx.pieces[c][kept];
            kept++;
        }
        ctx.piece_count[c] = kept;
    }
}

} // namespace

int play_move_text(BoardState& ctx, const char* text) {
    GameRecord& game = ctx.game;
    // A full record takes no further move.
    if (game.move_count >= MAX_GAME_MOVES) return 0;
    // xboard writes a promotion to the one-step piece with m: e7e8m is e7e8n;
    // a letter in upper case is the same promotion.
    char wanted[MOVE_TEXT_SIZE];
    if (strlen(text) == 5 && read_promotion_letter(text[4]) != text[4]) {
        memcpy(wanted, text, 4);
        wanted[4] = read_promotion_letter(text[4]);
        wanted[5] = 0;
        text = wanted;
    }
    Position& root = ctx.ply[0];
    generate_legal_moves(ctx, root);
    const Move* found = nullptr;
    char buffer[MOVE_TEXT_SIZE];
    for (const Move* q = root.moves; q != ctx.ply[1].moves; q++) {
        move_to_text(*q, buffer);
        if (strcmp(buffer, text) == 0) {
            found = q;
            break;
        }
    }
    if (found == nullptr) return 0;
    const Move q = *found;

    make_move(ctx, root, q);
    ctx.ply[0] = ctx.ply[1];
    compact_pieces(ctx);
    root.null_move = 0;
    root.moves = ctx.move_stack;
    root.in_check = square_attacked(ctx, king_square(ctx, root.side), root.side ^ 1) ? 1 : 0;
    for (int32_t i = 1; i < MAX_PLY; i++) ctx.ply[i].side = root.side ^ (i & 1);

    game.moves[game.move_count] = q;
    game.keys[game.move_count + 1] = root.key;
    game.move_count++;
    game.full_keys[game.move_count] = full_key(ctx, root);
    return 1;
}

void replay_game(BoardState& ctx, const GameRecord& game, int32_t moves) {
    read_fen(ctx, game.start_fen);
    char buffer[MOVE_TEXT_SIZE];
    for (int32_t k = 0; k < moves && k < game.move_count; k++) {
        move_to_text(game.moves[k], buffer);
        play_move_text(ctx, buffer);
    }
}

void take_back_move(BoardState& ctx) {
    // The game is replayed from its start without the last move, from a
    // copy off the stack (it is some tens of kilobytes).
    if (ctx.game.move_count == 0) return;
    const std::unique_ptr<GameRecord> saved(new GameRecord(ctx.game));
    replay_game(ctx, *saved, saved->move_count - 1);
}
