// Helper threads of a search on many cores.
#include "search/helpers.h"

#include <new>

#include "board/game.h"
#include "eval/pawns.h"
#include "search/repetition.h"
#include "search/think.h"
#include "search/thinking.h"
#include "search/worker.h"

namespace {

// A helper's iterations keep up with the engine worker's: one that falls
// behind skips to the worker's iteration. The threads spread over the tree
// by leaving for last the moves another one is searching (BusyMoves); a
// helper that runs ahead searches deeper, and the worker finds what it
// stored in the table.
void run_helper(void* arg) {
    const HelperStart& start = *static_cast<HelperStart*>(arg);
    SearchWorker& worker = *start.worker;
    deepen_helper(worker, start.how, *start.pace);
    worker.shared_nodes.store(worker.search.nodes, std::memory_order_relaxed);
}

bool make_worker(HelperThreads& helpers, TranspositionTable& table, uint32_t pawn_bytes) {
    auto* worker = new (std::nothrow) SearchWorker();
    if (worker == nullptr) return false;
    if (!alloc_pawn_hash(worker->pawns, pawn_bytes)) {
        delete worker;
        return false;
    }
    worker->table = &table;
    helpers.workers[helpers.made++] = worker;
    return true;
}

} // namespace

HelperThreads::~HelperThreads() {
    stop_helpers(*this);
    for (int32_t i = 0; i < made; ++i) delete workers[i];
}

int32_t start_helpers(HelperThreads& helpers, const BoardState& game, TranspositionTable& table,
                      int32_t count, uint32_t pawn_bytes, const Deepening& how) {
    if (count > MAX_HELPERS) count = MAX_HELPERS;
    stop_helpers(helpers);
    helpers.pace.depth.store(0, std::memory_order_relaxed);
    for (std::atomic<uint32_t>& slot : helpers.busy.slot) slot.store(0, std::memory_order_relaxed);
    for (int32_t i = 0; i < count; ++i) {
        if (i == helpers.made && !make_worker(helpers, table, pawn_bytes)) break;
        SearchWorker& worker = *helpers.workers[i];
        // A memory command since the last search may have resized the engine's
        // pawn table; a table of the same size is kept with its entries.
        if (!resize_pawn_hash(worker.pawns, pawn_bytes)) break;
        worker.table = &table;
        worker.busy = &helpers.busy;
        set_up_worker(worker, game);
        worker.ply[0].pv_length = 0;
        fill_repetition_table(worker.search.repetition, worker.game);
        worker.search.nodes = 0;
        worker.search.abort_search = 0;
        worker.search.move_now = 0;
        worker.search.last_score = 0;
        worker.search.last_line_kind = LINE_NEW_BEST;
        worker.shared_nodes.store(0, std::memory_order_relaxed);
        HelperStart& start = helpers.starts[i];
        start.worker = &worker;
        start.pace = &helpers.pace;
        start.how = how;
        if (how.exclusions != nullptr) {
            start.exclusions = *how.exclusions;
            start.how.exclusions = &start.exclusions;
        }
        if (!start_joinable_thread(helpers.threads[i], run_helper, &start)) break;
        helpers.running = i + 1;
    }
    return helpers.running;
}

void tell_helpers_to_stop(HelperThreads& helpers) {
    for (int32_t i = 0; i < helpers.running; ++i)
        helpers.workers[i]->search.abort_search.store(1, std::memory_order_relaxed);
}

void stop_helpers(HelperThreads& helpers) {
    tell_helpers_to_stop(helpers);
    for (int32_t i = 0; i < helpers.running; ++i) join_thread(helpers.threads[i]);
    helpers.running = 0;
}

uint64_t helper_nodes(const HelperThreads& helpers) {
    uint64_t nodes = 0;
    for (int32_t i = 0; i < helpers.running; ++i)
        nodes += helpers.workers[i]->shared_nodes.load(std::memory_order_relaxed);
    return nodes;
}

void clear_helper_tables(HelperThreads& helpers) {
    for (int32_t i = 0; i < helpers.made; ++i) clear_pawn_hash(helpers.workers[i]->pawns);
}
