// The alpha-beta search at its nodes: mates, stalemates, repetitions, the
// fifty-move rule, the null move and the state it leaves behind.
#include <algorithm>
#include <cstring>
#include <utility>

#include "search_fixture.h"

namespace {

// A hook that only checks the clock, as the engine's does after the mailbox.
struct ClockHook final : SearchHook {
    Clock& clock;
    explicit ClockHook(Clock& c) : clock(c) {}
    void poll(SearchWorker& worker) override { check_clock(worker.search, clock); }
};

constexpr const char* MATE_IN_ONE =
    "rnb1q1nr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RN2KBNR w KQ - 2 10";
constexpr const char* MATED = "rnb1q1nr/pppp2pp/8/2k1p1P1/2Q2B1P/2P5/P3PP2/RN2KBNR b KQ - 3 10";
constexpr const char* STALEMATED = "k7/8/8/8/8/8/8/1RR4K b - - 0 1";
constexpr const char* MATE_IN_TWO = "6k1/3P4/3K1N2/8/6p1/3B2Pp/7P/8 w - - 1 67";
// Black is a queen up; the two royal pieces can walk back and forth.
constexpr const char* SHUFFLE = "4k3/q7/8/8/8/8/8/4K3 w - - 0 1";

TEST(SearchNode, MateScoresCountPliesFromTheRoot) {
    struct Case {
        const char* fen;
        int32_t depth;
        int32_t score;
    } cases[] = {
        {MATE_IN_ONE, 1, MATE_SCORE - 1},
        {MATE_IN_TWO, 3, MATE_SCORE - 3},
        {MATED, 2, -MATE_SCORE},
        {STALEMATED, 2, 0},
    };
    for (const Case& c : cases) {
        SearchWorker& ctx = worker_at(c.fen);
        EXPECT_EQ(search_root(ctx, c.depth), c.score) << c.fen;
        if (c.score > 0) {
            EXPECT_GE(ctx.ply[0].pv_length, 1) << c.fen;
        } else {
            EXPECT_EQ(ctx.ply[0].pv_length, 0) << c.fen;
        }
    }
}

// Only a checking move found at depth 0 can see the mate: the check
// extension keeps the reply a full-width node, which finds no legal move.
TEST(SearchNode, CheckExtensionFindsMateAtDepthZero) {
    SearchWorker& ctx = worker_at(MATE_IN_ONE);
    EXPECT_EQ(search_root(ctx, 0), MATE_SCORE - 1);
    EXPECT_EQ(text_of(ctx.ply[0].pv[0]), "d3c4");
}

// Position 8 (after e1f3 e8f6 f3e1 f6e8 twice) leads by e1f3 into a position
// the game has seen twice: a draw, which the side a queen down takes. After
// one round the same move leads to a position seen once, which is no draw.
TEST(SearchNode, GamePositionSeenTwiceIsADrawButOnceIsNot) {
    const std::vector<const char*> round = {"e1f3", "e8f6", "f3e1", "f6e8"};
    SearchWorker& ctx = worker_at(SHUFFLE);
    play_moves(ctx, round);
    EXPECT_LT(search_root(ctx, 1), -500);

    play_moves(ctx, round);
    EXPECT_EQ(search_root(ctx, 1), 0);
    EXPECT_EQ(text_of(ctx.ply[0].pv[0]), "e1f3");
}

// Black to move, a queen up, with a free choice between keeping the queen
// and walking into a position already on the search path.
TEST(SearchNode, PositionRepeatedOnThePathScoresZero) {
    SearchWorker& ctx = worker_at(SHUFFLE);
    Position& root = ctx.ply[0];
    fill_repetition_table(ctx.search.repetition, ctx.game);
    // The root and the node after e1f3 e8f6 f3e1 are on the path; the move
    // f6e8 from there returns to the root position.
    play_moves(ctx, {"e1f3", "e8f6", "f3e1"});
    table_insert(ctx.search.repetition, ctx.game.keys[0]);
    table_insert(ctx.search.repetition, ctx.game.keys[1]);
    table_insert(ctx.search.repetition, ctx.game.keys[2]);
    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;
    const Move m = legal_move(ctx, "f6e8");
    make_move(ctx, root, m);
    Position& child = ctx.ply[1];
    child.in_check = 0;
    child.null_move = 0;
    child.depth = 2;
    child.alpha = -40000;
    child.beta = 40000;
    child.follow_move = NO_MOVE;
    child.pv_length = 7;
    EXPECT_EQ(search_node(ctx, child), 0);
    EXPECT_EQ(child.pv_length, 0);
    EXPECT_EQ(ctx.search.nodes, 1u);
    unmake_move(ctx, root, m);
}

// With the fifty-move count at 99, every quiet move reaches a node at 100,
// which is a draw as soon as it has a legal move, but a mate is still a mate.
TEST(SearchNode, FiftyMoveRuleDrawsAtTheNodeButNotAMate) {
    EXPECT_GT(search_root(worker_at("4k3/8/8/8/8/8/8/3QK3 w - - 0 80"), 2), 500);
    EXPECT_EQ(search_root(worker_at("4k3/8/8/8/8/8/8/3QK3 w - - 99 80"), 2), 0);
    EXPECT_EQ(search_root(
                  worker_at("rnb1q1nr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RN2KBNR w KQ - 99 10"), 2),
              MATE_SCORE - 1);
}

// Sets up ply 1 after Black's move and searches it with a window far below
// the score, so that a null move, when tried, cuts off at once. The null
// move's child keeps null_move = 1; a real move resets it.
bool null_move_tried(const char* fen, const char* move, int32_t depth, int32_t after_null) {
    SearchWorker& ctx = worker_at(fen);
    Position& root = ctx.ply[0];
    fill_repetition_table(ctx.search.repetition, ctx.game);
    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;
    const Move m = legal_move(ctx, move);
    make_move(ctx, root, m);
    Position& p = ctx.ply[1];
    p.in_check = square_attacked(ctx, king_square(ctx, p.side), p.side ^ 1);
    p.null_move = after_null;
    p.depth = depth;
    p.alpha = -30001;
    p.beta = -30000;
    p.follow_move = NO_MOVE;
    ctx.ply[2].null_move = 0;
    search_node(ctx, p);
    unmake_move(ctx, root, m);
    return ctx.ply[2].null_move == 1;
}

TEST(SearchNode, NullMoveConditions) {
    struct Case {
        const char* what;
        const char* fen;
        const char* move;
        int32_t depth;
        int32_t after_null;
        bool tried;
    } cases[] = {
        {"rook and N", "4k3/p7/8/8/8/8/8/1N1RK3 b - - 0 1", "a7a6", 1, 0, true},
        {"rook alone: 550 is not enough", "4k3/p7/8/8/8/8/8/3RK3 b - - 0 1", "a7a6", 1, 0, false},
        {"depth 0", "4k3/p7/8/8/8/8/8/1N1RK3 b - - 0 1", "a7a6", 0, 0, false},
        {"after a null move", "4k3/p7/8/8/8/8/8/1N1RK3 b - - 0 1", "a7a6", 1, 1, false},
        {"in check", "4k3/p7/8/6b1/8/8/8/1N1RK3 b - - 0 1", "g5h4", 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(null_move_tried(c.fen, c.move, c.depth, c.after_null), c.tried) << c.what;
}

TEST(SearchNode, RootTriesNoNullMove) {
    SearchWorker& ctx = worker_at("4k3/p7/8/8/8/8/8/1N1RK3 w - - 0 1");
    ctx.ply[1].null_move = 0;
    search_root(ctx, 2, -30001, -30000);
    EXPECT_EQ(ctx.ply[1].null_move, 0);
}

// A search stopped by the clock unwinds from deep inside the tree and must
// leave the repetition table as the game filled it, including when the
// root repeats a game position.
TEST(SearchNode, StoppedSearchLeavesTheRepetitionTableAsItWas) {
    const std::vector<const char*> round = {"e1f3", "e8f6", "f3e1", "f6e8"};
    SearchWorker& ctx = worker_at("4k3/q7/8/8/8/8/PPP5/4K3 w - - 0 1");
    play_moves(ctx, round);
    play_moves(ctx, round);
    fill_repetition_table(ctx.search.repetition, ctx.game);
    const RepetitionTable before = ctx.search.repetition;
    ASSERT_TRUE(table_contains(ctx.search.repetition, ctx.ply[0].key));

    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;
    ctx.search.iteration = 2;
    ctx.search.last_line_kind = 0;
    ctx.search.move_now = 0;
    Clock clock{};
    clock.think_state = THINK_TIMED;
    clock.deadline = clock.search_start = 0; // long past
    ClockHook hook(clock);
    ctx.hook = &hook;
    for (Position& p : ctx.ply) p.follow_move = NO_MOVE;
    Position& root = ctx.ply[0];
    root.alpha = -40000;
    root.beta = 40000;
    root.depth = 8;
    search_node(ctx, root);
    ctx.hook = nullptr;
    EXPECT_EQ(ctx.search.move_now.load(), 1);
    EXPECT_LT(ctx.search.nodes, 2 * POLL_NODES); // stopped at the first poll
    EXPECT_EQ(std::memcmp(&ctx.search.repetition, &before, sizeof before), 0);
}

// With several threads, a node that another thread finishes while this one
// searches deep below it is left at the next poll with the table's verdict:
// its parent goes on at once with its next move. The hook stands in for the
// other thread: it stores a score for the node at ply 2 while the nodes
// below it are in their move loops too.
TEST(SearchNode, NodeFinishedElsewhereIsLeftAtThePoll) {
    struct OtherThread final : SearchHook {
        HashKey finished{};
        bool stored = false;
        int32_t polls_after = 0;
        int32_t polls_to_move_on = 0;
        void poll(SearchWorker& worker) override {
            const Position* ply = worker.ply;
            if (!stored) {
                if (ply[2].deferring && ply[3].deferring && ply[4].deferring) {
                    store_table(*worker.table, ply[2], 0, BOUND_EXACT, NO_MOVE);
                    finished = ply[2].key;
                    stored = true;
                }
                return;
            }
            ++polls_after;
            const bool same = ply[2].key.low == finished.low && ply[2].key.high == finished.high;
            if (polls_to_move_on == 0 && !same) polls_to_move_on = polls_after;
        }
    };
    static BusyMoves busy{};
    SearchWorker& ctx = worker_at("2q1k2r/1n1pppbn/p5p1/P6p/Q6P/2P1BKP1/1P2PP2/1N4NR b k - 2 18");
    ctx.busy = &busy;
    for (int32_t depth = 1; depth < 7; ++depth) search_root(ctx, depth);
    OtherThread other;
    ctx.hook = &other;
    search_root(ctx, 7);
    ctx.hook = nullptr;
    ctx.busy = nullptr;
    ASSERT_TRUE(other.stored) << "no poll three loops below ply 2";
    EXPECT_EQ(other.polls_to_move_on, 1) << "polls after the store: " << other.polls_after;
    EXPECT_EQ(ctx.search.unwind, nullptr);
}

// Quiescence stands pat: a static score at or above beta returns beta
// without looking at a single capture.
TEST(SearchNode, QuiescenceStandsPatAtBeta) {
    SearchWorker& ctx = worker_at("k7/8/8/3p4/4Q3/8/8/4K3 w - - 0 1");
    Position& p = ctx.ply[0];
    p.alpha = -40000;
    p.beta = -1000;
    ctx.search.nodes = 0;
    ctx.ply[1].moves = nullptr;
    EXPECT_EQ(quiesce(ctx, p), -1000);
    EXPECT_EQ(ctx.search.nodes, 1u);
    EXPECT_EQ(ctx.ply[1].moves, nullptr);
    EXPECT_EQ(p.pv_length, 0);
}

// The quiescence search as first written: every capture is made and its
// child searched, in the order of the sort keys (the first of equal keys
// first, SORTED_MOVES of them; the rest as generated).
int32_t plain_quiesce(SearchWorker& ctx, Position& p, uint64_t& nodes) {
    nodes += 1;
    if (!move_stack_has_room(ctx, p))
        return std::clamp(evaluate(ctx, ctx.pawns, p), p.alpha, p.beta);
    const int32_t e = evaluate(ctx, ctx.pawns, p);
    if (e >= p.beta) return p.beta;
    if (e > p.alpha) p.alpha = e;
    generate_moves(ctx, p, true);
    Position& q = (&p)[1];
    Move* list = p.moves;
    const int32_t count = int32_t(q.moves - list);
    for (int32_t i = 0; i < count; ++i) {
        if (i < SORTED_MOVES) {
            int32_t best = i;
            for (int32_t j = i + 1; j < count; ++j)
                if (list[j].key > list[best].key) best = j;
            std::swap(list[i], list[best]);
        }
        const Move m = list[i];
        make_move(ctx, p, m);
        q.alpha = -p.beta;
        q.beta = -p.alpha;
        const int32_t v = -plain_quiesce(ctx, q, nodes);
        unmake_move(ctx, p, m);
        if (v >= p.beta) return p.beta;
        if (v > p.alpha) p.alpha = v;
    }
    return p.alpha;
}

// The search passes over captures whose child would stand pat on its
// material alone; the score and the node count stay those of the full walk,
// for captures of every kind (promotions, en passant, the royal piece) and
// windows from far below the static score to far above it.
TEST(SearchNode, QuiescenceMatchesTheFullWalk) {
    const char* fens[] = {
        "3qk2r/1bnp1nb1/r4pp1/p1p1p2p/2P1P2P/PQ1PB1PB/4NP2/RN2K2R w KQk - 2 16",
        "N1N1k2B/6P1/1n5K/8/2P2r2/bp4p1/8/2q5 w - - 0 39",
        "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
        "2n1k2r/8/1Np1Pnq1/2Pp2p1/3Q4/4NBPp/7P/4KR2 b k - 2 41",
        "8/3nnP2/4k3/P1P1P3/1p1pQ3/1P4P1/K2R4/2N5 w - - 1 51",
    };
    const int32_t offsets[] = {-2000, -900, -450, -330, -300, -100, 0, 100, 300, 330, 450, 900};
    for (const char* fen : fens) {
        SearchWorker& ctx = worker_at(fen);
        Position& p = ctx.ply[0];
        p.alpha = -40000;
        p.beta = 40000;
        const int32_t stand = evaluate(ctx, ctx.pawns, p);
        for (const int32_t offset : offsets) {
            for (const int32_t width : {1, 200}) {
                p.alpha = stand + offset;
                p.beta = stand + offset + width;
                uint64_t expected_nodes = 0;
                const int32_t expected = plain_quiesce(ctx, p, expected_nodes);
                p.alpha = stand + offset;
                p.beta = stand + offset + width;
                ctx.search.nodes = 0;
                EXPECT_EQ(quiesce(ctx, p), expected) << fen << " offset " << offset;
                EXPECT_EQ(ctx.search.nodes, expected_nodes) << fen << " offset " << offset;
            }
        }
    }
}

// The last ply record has no child record, and a list must fit the move
// stack: such nodes are scored by the evaluation, inside the window.
TEST(SearchNode, NodesWithoutRoomAreLeaves) {
    SearchWorker& ctx = worker_at("4k3/p7/8/8/8/8/8/1N1RK3 w - - 0 1");
    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;
    fill_repetition_table(ctx.search.repetition, ctx.game);
    const Position& root = ctx.ply[0];
    // Ply 100 has the root's side to move; ply 255 the other side, so it
    // gets the root's placement as after a pass.
    Position& deep = ctx.ply[100];
    Position& last = ctx.ply[MAX_PLY - 1];
    deep = root;
    deep.moves = ctx.move_stack + MOVE_STACK_SIZE - 100;
    last = root;
    last.side = root.side ^ 1;
    last.key = root.key ^ SIDE_KEY;
    std::swap(last.piece_material[0], last.piece_material[1]);
    std::swap(last.pawn_material[0], last.pawn_material[1]);

    const RepetitionTable before = ctx.search.repetition;
    for (Position* p : {&deep, &last}) {
        p->depth = 3;
        p->null_move = 0;
        p->in_check = 0;
        p->follow_move = NO_MOVE;
        p->alpha = -40000;
        p->beta = 40000;
        const int32_t stand = evaluate(ctx, ctx.pawns, *p);
        p->pv_length = 5;
        EXPECT_EQ(search_node(ctx, *p), stand);
        EXPECT_EQ(p->pv_length, 0);
        p->alpha = stand + 10;
        p->beta = stand + 20;
        EXPECT_EQ(quiesce(ctx, *p), stand + 10);
    }
    EXPECT_EQ(std::memcmp(&ctx.search.repetition, &before, sizeof before), 0);
}

} // namespace
