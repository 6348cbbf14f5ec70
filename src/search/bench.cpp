/*
 * Searches a list of chess positions one after another with a private engine and reports nodes,
 * score, best move and time through a callback. run_bench allocates the two hash tables once, then
 * for each position empties them, reads the FEN into the engine's game, copies that into the
 * worker and runs think_position with only a depth limit set. The node and time sums feed the
 * closing totals. read_bench_depth turns a typed depth into a number in the range the run accepts.
 */
#include "search/bench.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"
#include "eval/pawns.h"
#include "search/repetition.h"
#include "search/think.h"
#include "search/tt.h"
#include "search/worker.h"

namespace {

// Changing either size can change which entries survive in the tables, and with them the node
// counts, so totals compare only between runs with the same sizes.
constexpr uint64_t MAIN_HASH_BYTES = 10000000;
constexpr uint32_t PAWN_HASH_BYTES = 1000000;

// Openings, middle games and end games from engine games, with castling
// still possible, sides in check, pawns about to promote, a mate in one and
// an en-passant capture.
constexpr const char* BENCH_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnb1qbnr/ppppp1pp/5p2/6P1/3Pk2P/8/PPP1PP2/RNBQKBNR w KQ - 0 5",
    "rnb1q1nr/pppp2pp/5p2/4P1P1/1b2kB1P/8/PPP1PP2/RN1QKBNR w KQ - 1 7",
    "rnb1q1nr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RN2KBNR w KQ - 2 10",
    "2q1k2r/1n1pppbn/p5p1/P6p/Q6P/2P1BKP1/1P2PP2/1N4NR b k - 2 18",
    "8/1P3p1n/2k1p1p1/2np3p/N3P2P/6P1/3K1PN1/8 w - - 0 43",
    "5k2/1n3pn1/3NpKp1/7p/1N5P/6P1/5P2/8 w - - 12 55",
    "3qk2r/1bnp1nb1/r4pp1/p1p1p2p/2P1P2P/PQ1PB1PB/4NP2/RN2K2R w KQk - 2 16",
    "4k2r/1b2qnb1/2rn2p1/p3p2p/P3P2P/BQ1P1NpB/2N2PK1/R6R b k - 1 23",
    "1r6/3n4/R2n1kp1/3PP2p/7P/4N1N1/6K1/8 b - - 0 68",
    "2n1k2r/8/1Np1Pnq1/2Pp2p1/3Q4/4NBPp/7P/4KR2 b k - 2 41",
    "6k1/3P4/3K1N2/8/6p1/3B2Pp/7P/8 w - - 1 67",
    "2r2rk1/ppn1bppn/2p1b2p/8/2P1PB2/1P3PP1/PN1Q3R/R3KBN1 w Q - 1 15",
    "2rr4/4kpp1/1np1b2p/ppb1Pn2/P1P2P2/1P1BB1P1/1NQ2N1R/R3K3 w Q - 1 23",
    "8/3nnP2/4k3/P1P1P3/1p1pQ3/1P4P1/K2R4/2N5 w - - 1 51",
    "8/2kn1P2/1Q6/P1P1P3/1p1p4/1P4P1/K2R4/2N5 b - - 2 53",
    "r3k1nr/1pn2p2/p1pbbq2/3pp2p/4P3/3PBPPN/PPP2K2/RN1Q1BR1 b kq - 4 13",
    "2k3rr/1p6/p1n5/2pq2P1/3P1Q1p/2P5/P1N5/5RRK w - - 2 37",
    "8/1p6/5k1R/8/p2P4/4K3/8/2r5 b - - 2 65",
    "r2qk2r/p1npbppn/bp5p/2p1p3/P1P1P3/1P5P/2NPBPPN/R1BQ1RK1 b kq - 5 9",
    "4R3/p3k1p1/P1n2p1p/5P2/5NP1/2p4P/q7/1R4K1 b - - 2 53",
    "2q1k2r/1p2pp2/2pnbbn1/3p3p/1P1P3P/2P1P1BN/1N2BPP1/3Q1RK1 b k - 2 20",
    "8/8/3b2p1/4pk1p/1p4PP/1Nn2P2/7B/6K1 b - - 0 59",
    "8/P1k5/8/8/8/8/5Kp1/8 w - - 0 1",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
};

// The bench's own engine: a game to set each position up on, a worker and
// its table. A few megabytes, on the heap.
struct BenchEngine {
    BoardState game{};
    TranspositionTable table{};
    SearchWorker worker;
    // The worker points at the table beside it in the same object, so a BenchEngine must stay
    // where it was built; a copy's worker would still use the old table.
    BenchEngine() { worker.table = &table; }
    ~BenchEngine() { free_table(table); }
};

// Text that does not fit is cut at 639 characters, so a long FEN still gives a terminated line.
void say(void (*out)(const char*), const char* format, const char* text) {
    char line[640];
    std::snprintf(line, sizeof line, format, text);
    out(line);
}

} // namespace

bool read_bench_depth(const char* text, int32_t& depth) {
    int32_t d = 0;
    for (const char* p = text; *p; ++p) {
        // Testing d before it grows keeps it at most ten times MAX_ITERATIONS plus 9, however many
        // digits follow. "12" goes 0, 1, 12.
        if (*p < '0' || *p > '9' || d > MAX_ITERATIONS) return false;
        d = d * 10 + (*p - '0');
    }
    // Empty text leaves d at 0 and is refused here, as is "0"; depth is written only on success.
    if (d < 1 || d > MAX_ITERATIONS) return false;
    depth = d;
    return true;
}

bool run_bench(int32_t depth, const char* fen, void (*out)(const char* line)) {
    const std::unique_ptr<BenchEngine> engine(new BenchEngine());
    SearchWorker& worker = engine->worker;
    if (!allocate_table(engine->table, MAIN_HASH_BYTES) ||
        !alloc_pawn_hash(worker.pawns, PAWN_HASH_BYTES)) {
        say(out, "bench: %s", "not enough memory for the hash tables");
        return false;
    }
    const char* const* fens = BENCH_POSITIONS;
    int32_t count = int32_t(sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0]);
    if (fen != nullptr) {
        // The parameter itself serves as an array of one, valid until this call returns.
        fens = &fen;
        count = 1;
    }

    uint64_t total_nodes = 0;
    double total_ms = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A new game: both tables empty.
        clear_table(engine->table);
        clear_pawn_hash(worker.pawns);
        // A refused position ends the whole run: lines already written stand, but no totals
        // follow.
        if (!read_fen(engine->game, fens[i])) {
            say(out, "bench: position refused: %s", fens[i]);
            return false;
        }
        // The clock starts after the tables are cleared and the FEN is read, so neither counts
        // towards the speed.
        const auto start = std::chrono::steady_clock::now();
        set_up_worker(worker, engine->game);
        worker.ply[0].pv_length = 0;
        // Works from worker.game, so it has to come after set_up_worker.
        fill_repetition_table(worker.search.repetition, worker.game);
        // The same worker serves every position; a stop flag left set would carry over into the
        // next search.
        worker.search.abort_search = 0;
        worker.search.move_now = 0;
        ThinkLimits limits;
        limits.depth_limit = depth;
        const ThinkResult result = think_position(worker, limits, nullptr);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const uint64_t nodes = worker.search.nodes;
        char best[MOVE_TEXT_SIZE] = "none";
        // A from square of -1 means the search gave no move, and the text stays "none".
        if (result.best.from != -1) move_to_text(result.best, best);
        total_nodes += nodes;
        total_ms += ms;
        char line[160];
        std::snprintf(line, sizeof line,
                      "position %2d: nodes %" PRIu64 " score %d best %s time %.0f ms", int(i + 1),
                      nodes, int(result.score), best, ms);
        out(line);
    }
    char line[96];
    std::snprintf(line, sizeof line, "Nodes searched: %" PRIu64, total_nodes);
    out(line);
    std::snprintf(line, sizeof line, "Time: %.0f ms", total_ms);
    out(line);
    const double seconds = total_ms / 1000.0;
    // 500000 nodes in 250 ms give 0.25 s and so 2000000; a total time of zero prints 0 instead of
    // dividing by it.
    std::snprintf(line, sizeof line, "Nodes/second: %.0f",
                  seconds > 0 ? double(total_nodes) / seconds : 0.0);
    out(line);
    return true;
}
