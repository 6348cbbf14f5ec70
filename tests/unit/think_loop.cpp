// The think driver: iterations, the move line, game ends, draw offers,
// resignation, pondering and analysis, checked by what it prints.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "book/book.h"
#include "engine/runtime.h"
#include "search_fixture.h"
#include "temp_file.h"
#include "winboard/player.h"
#include "winboard/thinking.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* MATE_IN_ONE =
    "rnb1q1nr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RN2KBNR w KQ - 2 10";
constexpr const char* MIDDLE_GAME =
    "r2qk2r/p1npbppn/bp5p/2p1p3/P1P1P3/1P5P/2NPBPPN/R1BQ1RK1 b kq - 5 9";
// White alone against a queen and a rook.
constexpr const char* LOST = "qr2k3/8/8/8/8/8/8/4K3 w - - 0 1";

struct Thinking {
    int depth, score;
};

bool parse_thinking(const std::string& line, Thinking& t) {
    unsigned long cs;
    unsigned long long nodes;
    int n = 0;
    return std::sscanf(line.c_str(), "%d %d %lu %llu %n", &t.depth, &t.score, &cs, &nodes, &n) ==
               4 &&
           n > 0;
}

Lines think(EngineContext& ctx, int32_t my_time, int32_t opp_time, int32_t* score = nullptr) {
    CapturedOutput out;
    int32_t v = think_loop(ctx, my_time, opp_time);
    if (score) *score = v;
    EXPECT_EQ(ctx.clock.think_state, THINK_IDLE);
    return out.lines();
}

TEST(ThinkLoop, DepthLimitOneSearchesOneIterationAndPlays) {
    EngineContext& ctx = engine_at(MIDDLE_GAME);
    ctx.options.post = 1;
    ctx.options.depth_limit = 1;
    const int32_t side = shared_flags.side_to_move;
    Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        Thinking t;
        ASSERT_TRUE(parse_thinking(lines[i], t)) << lines[i];
        EXPECT_EQ(t.depth, 1) << lines[i];
    }
    ASSERT_EQ(ctx.game.move_count, 1);
    EXPECT_EQ(lines.back(), "move " + text_of(ctx.game.moves[0]));
    EXPECT_EQ(shared_flags.side_to_move, side ^ 1);
}

TEST(ThinkLoop, MateInOneStopsDeepeningAndFollowsTheMoveLine) {
    for (int version : {2, 1}) {
        EngineContext& ctx = engine_at(MATE_IN_ONE);
        shared_flags.protocol_version = version;
        int32_t score;
        Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME, &score);
        EXPECT_EQ(score, MATE_SCORE - 1);
        const char* move_line = version >= 2 ? "move d3c4" : "1. ... d3c4";
        EXPECT_EQ(lines, (Lines{move_line, "1-0 {White mates}"}));
    }
}

TEST(ThinkLoop, RootWithoutMovesIsAnnounced) {
    struct Case {
        const char* fen;
        const char* line;
    } cases[] = {
        {"rnb1q1nr/pppp2pp/8/2k1p1P1/2Q2B1P/2P5/P3PP2/RN2KBNR b KQ - 3 10", "1-0 {White mates}"},
        {"k7/8/8/8/8/8/8/1RR4K b - - 0 1", "1/2-1/2 {Stalemate}"},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = engine_at(c.fen);
        ctx.options.post = 1;
        EXPECT_EQ(think(ctx, TEST_LONG_TIME, TEST_LONG_TIME), Lines{c.line}) << c.fen;
        EXPECT_EQ(ctx.game.move_count, 0);
    }
}

// One result line per position: without a legal move, mate or stalemate is
// the result and no draw is claimed, before the think or after the engine's
// own move; a lone N or bishop that mates is no insufficient material.
TEST(ThinkLoop, OneResultLinePerPosition) {
    struct Case {
        const char* fen;
        Lines lines;
    } cases[] = {
        // The side to move has no move: the search finds the result.
        {"7K/8/8/8/8/8/1R6/k1R5 b - - 100 80", {"1-0 {White mates}"}},
        {"k7/8/8/8/8/8/8/1RR4K b - - 100 80", {"1/2-1/2 {Stalemate}"}},
        {"8/8/8/8/3K4/8/8/k7 b - - 100 80", {"1/2-1/2 {Stalemate}"}},
        {"7K/8/8/8/8/8/1N6/k7 b - - 0 1", {"1-0 {White mates}"}},
        {"8/8/8/8/3K4/8/1B6/k7 b - - 0 1", {"1-0 {White mates}"}},
        {"8/8/8/8/3K4/8/1B5b/k7 b - - 0 1", {"1-0 {White mates}"}},
        // The engine's move mates as the fifty moves run out, or stalemates
        // by taking the last piece.
        {"7K/8/8/2R5/8/8/1R6/k7 w - - 99 80", {"", "1-0 {White mates}"}},
        {"8/8/8/5K2/3r4/8/8/k7 w - - 0 1", {"move f5d4", "1/2-1/2 {Stalemate}"}},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = engine_at(c.fen);
        ctx.options.depth_limit = 3;
        Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
        Lines want = c.lines;
        if (!want.empty() && want[0].empty() && !lines.empty() && lines[0].rfind("move ", 0) == 0)
            want[0] = lines[0]; // any mating move
        EXPECT_EQ(lines, want) << c.fen;
    }
}

// A book move that mates or stalemates gets its result line, as a searched
// move does.
TEST(ThinkLoop, BookMoveThatEndsTheGameIsAnnounced) {
    TempFile book("1. e4\n");
    ASSERT_TRUE(book.made()) << book.error();
    CapturedOutput loading;
    EngineContext& engine = engine_at(INITIAL_FEN);
    const bool loaded = load_book(engine, engine.tables.book, book.path().c_str(), 4096, BOOK_LOAD);
    loading.lines();
    ASSERT_TRUE(loaded);
    struct Case {
        const char* fen;
        const char* move;
        const char* result;
    } cases[] = {
        {MATE_IN_ONE, "d3c4", "1-0 {White mates}"},
        {"8/8/8/5K2/3r4/8/8/k7 w - - 0 1", "f5d4", "1/2-1/2 {Stalemate}"},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = engine_at(c.fen);
        ASSERT_EQ(play_move_text(ctx, c.move), 1);
        const HashKey after = ctx.game.full_keys[ctx.game.move_count];
        take_back_move(ctx);
        ASSERT_EQ(book_insert(ctx.tables.book, after), 1);
        ctx.options.use_book = 1;
        EXPECT_EQ(think(ctx, TEST_LONG_TIME, TEST_LONG_TIME),
                  (Lines{std::string("move ") + c.move, c.result}))
            << c.fen;
        ctx.options.use_book = 0;
    }
}

// A lost engine resigns instead of sending its move, and its board stays
// the GUI's; with a draw offer pending it offers a draw and plays on, and
// with only its king left it accepts the offer.
TEST(ThinkLoop, DrawOfferOrResignation) {
    EngineContext& ctx = engine_at(LOST);
    ctx.options.depth_limit = 3;
    const HashKey before = ctx.game.full_keys[0];
    Lines lines = think(ctx, TEST_LONG_TIME, 60000);
    EXPECT_EQ(lines, Lines{"0-1 {White resigns}"});
    EXPECT_EQ(ctx.game.move_count, 0);
    EXPECT_TRUE(full_key(ctx, ctx.ply[0]) == before);

    EngineContext& again = engine_at(LOST);
    again.options.depth_limit = 3;
    again.options.draw_offered = 1;
    lines = think(again, TEST_LONG_TIME, 60000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "offer draw");
    EXPECT_EQ(lines[1], "move " + text_of(again.game.moves[0]));
    EXPECT_EQ(again.options.draw_offered, 0);
}

// The draw-acceptance rule, judged after the engine's move (the engine is
// the side not to move): every branch, with the bounds of score and clock.
TEST(ThinkLoop, DrawAcceptanceRule) {
    struct Case {
        const char* name;
        int32_t mine, my_pawns, theirs, their_pawns, last_score, opp_time;
        bool accept;
    };
    const Case cases[] = {
        {"engine has only its king", 0, 0, 1800, 700, -900, 1000, true},
        {"a lone king with pawns", 0, 100, 0, 0, 0, 60000, false},
        {"the opponent has pawns", 320, 0, 320, 100, 0, 60000, false},
        {"score at the limit", 320, 0, 320, 0, 100, 60000, false},
        {"score just under it", 320, 0, 320, 0, 99, 60000, true},
        {"opponent short of time", 320, 0, 320, 0, 0, 29999, false},
        {"opponent with 30 s", 320, 0, 320, 0, 0, 30000, true},
        {"opponent with hours", 320, 0, 320, 0, 0, INT32_MAX, true},
        {"opponent's clock at 0", 320, 0, 320, 0, 0, 0, false},
        {"opponent's flag fallen", 320, 0, 320, 0, 0, -1000, false},
        {"opponent's clock far below 0", 320, 0, 320, 0, 0, INT32_MIN, false},
        {"equal, a queen each", 950, 0, 950, 0, 0, 60000, true},
        {"equal, more than a queen", 1100, 0, 1100, 0, 0, 60000, false},
        {"bishop against rook", 320, 0, 550, 0, 0, 60000, true},
        {"rook against bishop", 550, 0, 320, 0, 0, 60000, false},
        {"rook against rook and N", 550, 0, 870, 0, 0, 60000, true},
        {"rook and N against rook", 870, 0, 550, 0, 0, 60000, false},
        {"bishop against a bare king", 320, 0, 0, 0, 0, 60000, false},
    };
    for (const Case& c : cases) {
        Position p{};
        p.piece_material[0] = c.theirs;
        p.piece_material[1] = c.mine;
        p.pawn_material[0] = c.their_pawns;
        p.pawn_material[1] = c.my_pawns;
        EXPECT_EQ(accept_draw(p, c.last_score, c.opp_time), c.accept) << c.name;
    }
}

// From the second iteration the window is the last score +- 50; a score at
// or outside it is searched again, a fail low marked with "--" first and a
// fail high having printed its "++" line already.
TEST(ThinkLoop, AspirationFailuresAreMarked) {
    const char* fens[] = {
        "1r6/3n4/R2n1kp1/3PP2p/7P/4N1N1/6K1/8 b - - 0 68",               // fails low
        "8/3nnP2/4k3/P1P1P3/1p1pQ3/1P4P1/K2R4/2N5 w - - 1 51",           // fails high
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", // both
    };
    int marks[2] = {0, 0};
    for (const char* fen : fens) {
        EngineContext& ctx = engine_at(fen);
        ctx.options.post = 1;
        ctx.options.depth_limit = 5;
        Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
        int last_depth = 0, last_score = 0, previous = 0;
        Thinking t{};
        for (const std::string& line : lines) {
            if (line == "++" || line == "--") {
                ASSERT_GE(t.depth, 2) << fen;
                if (line == "++") {
                    EXPECT_GE(t.score, previous + 50) << fen;
                } else {
                    EXPECT_LE(t.score, previous - 50) << fen;
                }
                ++marks[line == "--"];
                continue;
            }
            if (!parse_thinking(line, t)) continue;
            if (t.depth != last_depth) previous = last_score;
            last_depth = t.depth;
            last_score = t.score;
        }
    }
    EXPECT_GT(marks[0], 0);
    EXPECT_GT(marks[1], 0);
}

// After its move the engine names the expected reply, searches the position
// after it to the depth limit and takes the reply back again.
TEST(ThinkLoop, PonderPassAfterTheMove) {
    EngineContext& ctx = engine_at(MIDDLE_GAME);
    ctx.options.post = 1;
    ctx.options.ponder = 1;
    ctx.options.depth_limit = 3;
    Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
    ASSERT_EQ(ctx.game.move_count, 1);
    const std::string move = "move " + text_of(ctx.game.moves[0]);
    size_t at = 0;
    while (at < lines.size() && lines[at] != move) ++at;
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1].rfind("Hint: ", 0), 0u) << lines[at + 1];
    // The reply pondered on is a legal move after the engine's own.
    EXPECT_EQ(text_of(legal_move(ctx, ctx.clock.ponder_move)), ctx.clock.ponder_move);
    // The pondering search prints its own lines and plays nothing.
    EXPECT_GT(lines.size(), at + 2);
    for (size_t i = at + 2; i < lines.size(); ++i) {
        Thinking t;
        EXPECT_TRUE(parse_thinking(lines[i], t) || lines[i] == "++" || lines[i] == "--")
            << lines[i];
    }

    // Without pondering there is no hint and nothing after the move line.
    EngineContext& again = engine_at(MIDDLE_GAME);
    again.options.post = 1;
    again.options.depth_limit = 3;
    lines = think(again, TEST_LONG_TIME, TEST_LONG_TIME);
    EXPECT_EQ(lines.back(), "move " + text_of(again.game.moves[0]));
}

// An option the GUI changed during the search applies before the pondering
// search, not only once the think ends: with its ponder hits that may be
// many moves later.
TEST(ThinkLoop, SettingsKeptDuringTheSearchApplyBeforePondering) {
    EngineContext& ctx = engine_at(MIDDLE_GAME);
    ctx.options.ponder = 1;
    ctx.options.depth_limit = 3;
    set_option(ctx, EngineOption::RESIGN, OptionValue{0, "0"}, true);
    EXPECT_EQ(ctx.options.resign, 1);
    think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
    EXPECT_EQ(ctx.options.resign, 0);
}

// The engine announces only moves its game record holds: near the end of the
// record it ponders only on a reply it could still answer, and a full record
// gets the reason and no move, until a new game starts.
TEST(ThinkLoop, FullGameRecordPlaysNoFurtherMove) {
    const char* shuffle[] = {"a1a2", "h8h7", "a2a1", "h7h8"};
    struct Case {
        int32_t recorded;
        bool moves, ponders;
    } cases[] = {
        {MAX_GAME_MOVES - 4, true, true},
        {MAX_GAME_MOVES - 2, true, false},
        {MAX_GAME_MOVES - 1, true, false},
        {MAX_GAME_MOVES, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        EngineContext& ctx = engine_at("4k2r/1p6/8/8/3K4/8/1P6/R7 w - - 0 1");
        for (int32_t i = 0; i < c.recorded - 2; ++i)
            ASSERT_EQ(play_move_text(ctx, shuffle[i % 4]), 1);
        // Two pawn moves last: a game still being played out, not a draw.
        const bool white_first = ctx.ply[0].side == WHITE;
        ASSERT_EQ(play_move_text(ctx, white_first ? "b2b3" : "b7b6"), 1);
        ASSERT_EQ(play_move_text(ctx, white_first ? "b7b6" : "b2b3"), 1);
        ASSERT_EQ(ctx.ply[0].fifty, 0);
        ctx.options.post = 1;
        ctx.options.ponder = 1;
        ctx.options.depth_limit = 3;
        Lines lines = think(ctx, TEST_LONG_TIME, TEST_LONG_TIME);
        const bool hint = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("Hint: ", 0) == 0;
        });
        EXPECT_EQ(hint, c.ponders);
        if (c.moves) {
            ASSERT_EQ(ctx.game.move_count, c.recorded + 1);
            const std::string move = "move " + text_of(ctx.game.moves[c.recorded]);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), move), 1);
        } else {
            EXPECT_EQ(lines, Lines{"tellusererror Game record full (2048 half-moves): the engine "
                                   "plays no further move"});
            EXPECT_EQ(ctx.game.move_count, MAX_GAME_MOVES);
            EXPECT_EQ(think(ctx, TEST_LONG_TIME, TEST_LONG_TIME), lines);
            // A new game plays again.
            EngineContext& fresh = engine_at(INITIAL_FEN);
            fresh.options.depth_limit = 1;
            lines = think(fresh, TEST_LONG_TIME, TEST_LONG_TIME);
            ASSERT_EQ(fresh.game.move_count, 1);
            EXPECT_EQ(lines, Lines{"move " + text_of(fresh.game.moves[0])});
        }
    }
}

TEST(ThinkLoop, AnalysisNeverPlays) {
    EngineContext& ctx = engine_at(MATE_IN_ONE);
    ctx.options.post = 1;
    int32_t score;
    Lines lines = think(ctx, -1, -1, &score);
    EXPECT_EQ(score, MATE_SCORE - 1);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        Thinking t;
        EXPECT_TRUE(parse_thinking(line, t)) << line;
    }
    EXPECT_EQ(lines.back().substr(lines.back().size() - 5), " Qc4#");
    EXPECT_EQ(ctx.game.move_count, 0);
}

} // namespace

namespace {

// Two engines live side by side: each keeps its own game, tables and search
// worker, so thinking in one leaves the other as it was.
TEST(ThinkLoop, TwoEnginesKeepTheirOwnGames) {
    const std::unique_ptr<EngineContext> first = new_engine_at(MIDDLE_GAME);
    const std::unique_ptr<EngineContext> second = new_engine_at(MATE_IN_ONE);
    first->options.depth_limit = 4;
    second->options.depth_limit = 4;
    const Lines mate = think(*second, TEST_LONG_TIME, TEST_LONG_TIME);
    const Lines middle = think(*first, TEST_LONG_TIME, TEST_LONG_TIME);
    EXPECT_EQ(mate, (Lines{"move d3c4", "1-0 {White mates}"}));
    EXPECT_EQ(first->game.move_count, 1);
    EXPECT_EQ(second->game.move_count, 1);

    // The same think on the fixture's engine alone plays the same move.
    EngineContext& alone = engine_at(MIDDLE_GAME);
    alone.options.depth_limit = 4;
    EXPECT_EQ(think(alone, TEST_LONG_TIME, TEST_LONG_TIME), middle);
    EXPECT_EQ(alone.worker.search.nodes, first->worker.search.nodes);
}

} // namespace
