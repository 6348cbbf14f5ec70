// A search worker: the record that one search tree needs, its own board and
// search state, and the calls out to whoever drives it.
#pragma once

#include <atomic>
#include <cstdint>

#include "board/state.h"
#include "eval/pawns.h"
#include "search/search.h"

struct SearchWorker;
struct TranspositionTable;

// The moves the search threads of one search are searching now, each slot a
// tag of a node's key and a move (0: free). With several threads, a node
// searches a move that another thread has under way after its other moves,
// so that the threads spread over the tree instead of searching the same
// moves side by side. Lossy by design: two moves may share a slot, and a
// move marked by one thread may be cleared by another; either only changes
// the order of the moves.
struct BusyMoves {
    static constexpr uint32_t SLOTS = 1u << 13;
    std::atomic<uint32_t> slot[SLOTS];
};

// What the search asks of the one who drives it: every POLL_NODES nodes the
// search calls poll, which may serve what can be served inside a search and
// makes the stop decision (it sets the worker's stop flags). A worker
// without a hook only reads its stop flags.
struct SearchHook {
    virtual void poll(SearchWorker& worker) = 0;

  protected:
    ~SearchHook() = default;
};

// The kinds of line a search reports: a new best move, a fail high, a fail low.
constexpr int32_t LINE_NEW_BEST = 0, LINE_FAIL_HIGH = 1, LINE_FAIL_LOW = 2;

// Where a search reports: each new line of the root as it comes (LINE_*),
// with the root's variation in ply[0].pv.
struct SearchReport {
    virtual void line(SearchWorker& worker, int32_t depth, int32_t score, int32_t kind) = 0;

  protected:
    ~SearchReport() = default;
};

// The board state comes first, so the board's functions take the worker as it
// is. Nothing in it is global: the transposition table is shared through a
// pointer; the pawn hash table, which the evaluation writes, is its own.
// Never copied (the board state points into itself).
struct SearchWorker : BoardState {
    SearchState search;
    PawnHashTable pawns{};
    TranspositionTable* table = nullptr;
    SearchHook* hook = nullptr;
    SearchReport* report = nullptr;
    // Shared by the threads of a search on several cores; null on one core.
    BusyMoves* busy = nullptr;
    // The node count as of the last poll, for other threads to read.
    std::atomic<uint64_t> shared_nodes{0};

    SearchWorker() = default;
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;
    ~SearchWorker() { free_pawn_hash(pawns); }
};

// Sets the worker's board to the game's position: the game's start position
// with its moves played again.
void set_up_worker(SearchWorker& worker, const BoardState& game);
