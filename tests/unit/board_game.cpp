// The game record: playing game moves, taking them back, draws, results and
// resignation.
#include <cstdint>
#include <string>

#include "board_fixture.h"
#include "winboard/results.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

void play(EngineContext& ctx, const char* moves) {
    std::string all = moves;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(' ', at);
        if (end == std::string::npos) end = all.size();
        const std::string text = all.substr(at, end - at);
        ASSERT_EQ(play_move_text(ctx, text.c_str()), 1) << text;
        at = end + 1;
    }
}

std::string draw_line(EngineContext& ctx) {
    CaptureStdout();
    check_draw(ctx);
    return GetCapturedStdout();
}

TEST(PlayMoveText, RecordsTheMoveAndTheNewPosition) {
    EngineContext& ctx = load(INITIAL_FEN);
    ASSERT_EQ(play_move_text(ctx, "e2e4"), 1);
    const GameRecord& g = ctx.game;
    EXPECT_EQ(g.move_count, 1);
    EXPECT_EQ(ctx.ply[0].side, BLACK);
    EXPECT_EQ(ctx.ply[1].side, WHITE);
    EXPECT_EQ(ctx.ply[2].side, BLACK);
    EXPECT_EQ(ctx.ply[0].ep_square, sq("e3"));
    EXPECT_EQ(ctx.ply[0].moves, ctx.move_stack);
    EXPECT_EQ(g.moves[0].from, sq("e2"));
    EXPECT_EQ(g.moves[0].flags, FLAG_DOUBLE_PUSH);
    EXPECT_TRUE(g.keys[1] == ctx.ply[0].key);
    // No black pawn can take en passant, so the square stays out of the key.
    EXPECT_TRUE(g.full_keys[1] == (g.keys[1] ^ castle_keys[15]));
    EXPECT_EQ(ctx.ply[0].in_check, 0);
    ASSERT_EQ(play_move_text(ctx, "e8d6"), 1);
    ASSERT_EQ(play_move_text(ctx, "e4e5"), 1);
    EXPECT_EQ(ctx.ply[0].in_check, 1); // the pawn attacks d6
}

TEST(PlayMoveText, RefusedTextChangesNothing) {
    EngineContext& ctx = load(INITIAL_FEN);
    play(ctx, "e2e4");
    const HashKey key = ctx.ply[0].key;
    EXPECT_EQ(play_move_text(ctx, "e2e4"), 0);
    EXPECT_EQ(play_move_text(ctx, "E7E5"), 0);
    EXPECT_EQ(ctx.game.move_count, 1);
    EXPECT_TRUE(ctx.ply[0].key == key);
    EXPECT_EQ(ctx.ply[0].side, BLACK);
}

TEST(PlayMoveText, CaptureCompactsTheVictimsList) {
    EngineContext& ctx = load("4k3/ppp5/1P6/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(ctx.piece_count[BLACK], 4);
    play(ctx, "b6a7");
    ASSERT_EQ(ctx.piece_count[BLACK], 3);
    EXPECT_EQ(ctx.pieces[BLACK][0].type, KING);
    EXPECT_EQ(ctx.pieces[BLACK][1].square, sq("b7"));
    EXPECT_EQ(ctx.pieces[BLACK][2].square, sq("c7"));
    EXPECT_EQ(ctx.board[sq("b7")].piece, &ctx.pieces[BLACK][1]);
    EXPECT_EQ(ctx.board[sq("c7")].piece, &ctx.pieces[BLACK][2]);
    EXPECT_EQ(ctx.board[sq("a7")].piece, &ctx.pieces[WHITE][1]);
    for (int i = 0; i < 3; i++) EXPECT_EQ(ctx.pieces[BLACK][i].captured, 0);
    EXPECT_EQ(ctx.ply[0].pawn_material[0], 200);
    EXPECT_EQ(ctx.ply[0].fifty, 0);
    // The lists stay usable: the new position's moves and a further capture.
    play(ctx, "e8d6 a7a8q d6e4 a8b7");
    EXPECT_EQ(ctx.piece_count[BLACK], 2);
    EXPECT_EQ(ctx.pieces[BLACK][0].square, sq("e4"));
    EXPECT_EQ(ctx.pieces[BLACK][1].square, sq("c7"));
    EXPECT_EQ(ctx.board[sq("b7")].piece->type, QUEEN);
}

TEST(PlayMoveText, FullRecordRefusesFurtherMoves) {
    EngineContext& ctx = load("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const char* cycle[4] = {"e1d3", "e8d6", "d3e1", "d6e8"};
    for (int i = 0; i < MAX_GAME_MOVES; i++) ASSERT_EQ(play_move_text(ctx, cycle[i % 4]), 1) << i;
    EXPECT_EQ(ctx.game.move_count, MAX_GAME_MOVES);
    EXPECT_EQ(play_move_text(ctx, cycle[0]), 0);
    EXPECT_EQ(ctx.game.move_count, MAX_GAME_MOVES);
    EXPECT_EQ(ctx.pieces[WHITE][0].square, sq("e1"));
    take_back_move(ctx);
    EXPECT_EQ(ctx.game.move_count, MAX_GAME_MOVES - 1);
    EXPECT_EQ(ctx.pieces[BLACK][0].square, sq("d6"));
}

TEST(TakeBack, ReplaysTheGameWithoutTheLastMove) {
    EngineContext& ctx = load(INITIAL_FEN);
    take_back_move(ctx); // nothing to take back
    EXPECT_EQ(ctx.game.move_count, 0);
    play(ctx, "e2e4");
    take_back_move(ctx);
    EXPECT_EQ(ctx.game.move_count, 0);
    EXPECT_EQ(ctx.ply[0].side, WHITE);
    EXPECT_TRUE(ctx.ply[0].key == ctx.game.keys[0]);
    EXPECT_EQ(ctx.board[sq("e2")].piece->type, PAWN);
    EXPECT_EQ(ctx.board[sq("e4")].piece, nullptr);

    play(ctx, "d2d4 e7e5");
    const HashKey after_one = ctx.game.keys[1];
    play(ctx, "d4e5");
    take_back_move(ctx);
    take_back_move(ctx); // "remove": both sides' last moves
    EXPECT_EQ(ctx.game.move_count, 1);
    EXPECT_TRUE(ctx.ply[0].key == after_one);
    EXPECT_EQ(ctx.piece_count[BLACK], 16);
    EXPECT_EQ(ctx.ply[0].ep_square, sq("d3"));
    EXPECT_EQ(legal_moves_text(ctx).substr(0, 9), "e8f6 e8d6");
}

// Only bare royals are dead: a lone N, or a lone bishop with its royal's
// help, can still mate in Knightmate, at the console and under any GUI.
TEST(CheckDraw, InsufficientMaterialIsBareRoyals) {
    struct Case {
        const char* fen;
        bool drawn;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", true},
        {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", false}, // N for the side to move
        {"4k3/8/8/8/8/8/8/3NK3 b - - 0 1", false}, // N for the other side
        {"4k3/8/8/8/8/8/8/3MK3 w - - 0 1", false}, // the same N written M
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},   {"2b1k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", false}, // bishops on one colour
        {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false}, {"3nk3/8/8/8/8/8/8/3NK3 w - - 0 1", false},
        {"3nk3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},  {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", false},    {"4k3/p7/8/8/8/8/8/4K3 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        EXPECT_EQ(draw_line(ctx), c.drawn ? "1/2-1/2 {Insufficient material}\n" : "") << c.fen;
    }
}

// Without a legal move the position ends in mate or stalemate, which is its
// only result: no draw is claimed for it, whatever the rules would say.
// (A repeated position always had a move, so repetition cannot meet these.)
TEST(CheckDraw, NoClaimWithoutALegalMove) {
    const char* fens[] = {
        "7K/8/8/8/8/8/1R6/k1R5 b - - 100 80", // mate, fifty moves
        "k7/8/8/8/8/8/8/1RR4K b - - 100 80",  // stalemate, fifty moves
        "8/8/8/8/3K4/8/8/k7 b - - 0 1",       // stalemate, bare royals
        "8/8/8/8/3K4/8/8/k7 b - - 100 80",    // both
        "7K/8/8/8/8/8/1N6/k7 b - - 0 1",      // mate by a lone N
    };
    for (const char* fen : fens) {
        EngineContext& ctx = load(fen);
        EXPECT_EQ(draw_line(ctx), "") << fen;
    }
}

TEST(CheckDraw, FiftyMoves) {
    EngineContext& ctx = load("4k3/8/8/8/8/8/8/R3K3 w - - 99 80");
    EXPECT_EQ(draw_line(ctx), "");
    load("4k3/8/8/8/8/8/8/R3K3 w - - 100 80");
    EXPECT_EQ(draw_line(ctx), "1/2-1/2 {Draw by 50-move rule}\n");
    load("4k3/8/8/8/8/8/8/R3K3 w - - 98 80");
    play(ctx, "a1a2 e8d6");
    EXPECT_EQ(draw_line(ctx), "1/2-1/2 {Draw by 50-move rule}\n");
    // Insufficient material is found first.
    load("4k3/8/8/8/8/8/8/4K3 w - - 100 80");
    EXPECT_EQ(draw_line(ctx), "1/2-1/2 {Insufficient material}\n");
}

TEST(CheckDraw, Repetition) {
    const char* cycle = "e1d3 e8d6 d3e1 d6e8";
    EngineContext& ctx = load("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1");
    play(ctx, cycle);
    EXPECT_EQ(draw_line(ctx), ""); // the second time
    play(ctx, "e1d3 e8d6 d3e1");
    EXPECT_EQ(draw_line(ctx), "");
    play(ctx, "d6e8");
    EXPECT_EQ(draw_line(ctx), "1/2-1/2 {Draw by repetition}\n");

    // The start had castling rights: the same placement without them is a
    // different position, so the third occurrence comes four moves later.
    load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    play(ctx, cycle);
    play(ctx, cycle);
    EXPECT_EQ(draw_line(ctx), "");
    play(ctx, cycle);
    EXPECT_EQ(draw_line(ctx), "1/2-1/2 {Draw by repetition}\n");
}

TEST(Results, Lines) {
    CaptureStdout();
    announce_mate(WHITE);
    announce_mate(BLACK);
    announce_stalemate();
    send_result("1-0", nullptr);
    send_result("1/2-1/2", "Draw by repetition");
    EXPECT_EQ(GetCapturedStdout(), "1-0 {White mates}\n"
                                   "0-1 {Black mates}\n"
                                   "1/2-1/2 {Stalemate}\n"
                                   "1-0\n"
                                   "1/2-1/2 {Draw by repetition}\n");
}

TEST(Resign, OnlyWhenLostAndTheOpponentHasTime) {
    struct Case {
        const char* fen; // after the engine's move: the opponent is to move
        int32_t score;
        int32_t opp_time;
        const char* line; // empty: no resignation
        int32_t threshold = RESIGN_THRESHOLD;
    } cases[] = {
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, 30000, "0-1 {White resigns}\n"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 10 1", -5000, 60000, "1-0 {Black resigns}\n"},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1200, 30000, ""},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, 29999, ""},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, INT32_MAX, "0-1 {White resigns}\n"},
        // a fallen flag: xboard goes on sending the clock below zero
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, 0, ""},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, -1000, ""},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -1201, INT32_MIN, ""},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 11 1", -1201, 30000, ""},
        {"r3k3/8/8/8/8/8/P7/4K3 b - - 0 1", -1201, 30000, ""}, // leads by 450 only
        {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", -1201, 30000, ""},  // the engine leads
        // the GUI's threshold
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -101, 30000, "0-1 {White resigns}\n", 100},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -100, 30000, "", 100},
        {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", -5000, 30000, "", 32000},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        CaptureStdout();
        const int resigned = consider_resign(ctx.ply[0], c.score, c.opp_time, c.threshold);
        EXPECT_EQ(GetCapturedStdout(), c.line) << c.fen;
        EXPECT_EQ(resigned, c.line[0] != 0) << c.fen;
    }
}

} // namespace
