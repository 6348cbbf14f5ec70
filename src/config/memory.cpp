// "memory N": the GUI sets the size of the hash tables. N megabytes are
// split between the main and the pawn hash table as the set-up sizes split,
// and each table is sized from its share as at set-up; a table whose size
// does not change is kept with its entries.
#include <cstdint>

#include "config/options.h"
#include "config/runtime.h"
#include "config/setup.h"
#include "ethread/context.h"
#include "eval/pawns.h"
#include "search/tt.h"
#include "io/output.h"

namespace {

constexpr int64_t MEGABYTE = int64_t(1) << 20;

uint64_t share(uint64_t total, uint64_t part, uint64_t whole) {
    // total * part / whole without overflow: total is below 2^52, whole below 2^32.
    return total / whole * part + total % whole * part / whole;
}

} // namespace

bool size_main_table(TranspositionTable& table, uint64_t budget_bytes, bool keep) {
    const int32_t bytes = int32_t(size_t(table_bucket_count(budget_bytes)) * sizeof(TableBucket));
    send_comment("%d bytes main hash memory", bytes);
    if (keep ? resize_table(table, budget_bytes) : allocate_table(table, budget_bytes)) return true;
    send_comment("Can't allocate hash memory: %d bytes", bytes);
    return false;
}

bool size_pawn_table(PawnHashTable& table, uint32_t budget_bytes, bool keep) {
    const int32_t bytes = int32_t(pawn_hash_entry_count(budget_bytes) * sizeof(PawnHashEntry));
    send_comment("%d bytes pawn hash memory", bytes);
    if (keep ? resize_pawn_hash(table, budget_bytes) : alloc_pawn_hash(table, budget_bytes))
        return true;
    send_comment("Can't allocate pawn hash memory: %d bytes", bytes);
    return false;
}

void split_memory(const SetupOptions& o, int64_t megabytes, uint64_t& main_bytes,
                  uint64_t& pawn_bytes) {
    uint64_t main_part = o.max_hash > 0 ? uint64_t(o.max_hash) : 0;
    uint64_t pawn_part = o.max_pawn_hash > 0 ? uint64_t(o.max_pawn_hash) : 0;
    if (main_part + pawn_part == 0) {
        main_part = 10; // the default sizes' split
        pawn_part = 1;
    }
    const uint64_t total = uint64_t(megabytes < 0 ? 0 : megabytes) * MEGABYTE;
    main_bytes = share(total, main_part, main_part + pawn_part);
    pawn_bytes = share(total, pawn_part, main_part + pawn_part);
}

namespace {

void apply_memory(EngineContext& ctx, int64_t megabytes) {
    uint64_t main_bytes = 0, pawn_bytes = 0;
    split_memory(ctx.setup, megabytes, main_bytes, pawn_bytes);
    const uint64_t main_kept = table_bytes(ctx.tables.table);
    if (!size_main_table(ctx.tables.table, main_bytes, true)) {
        send_user_error("TavrinKM: no memory for %lld MB of hash tables; the engine keeps its "
                        "main hash table of %llu bytes",
                        static_cast<long long>(megabytes),
                        static_cast<unsigned long long>(main_kept));
        return;
    }
    const uint64_t pawn_kept = pawn_hash_bytes(ctx.tables.pawns);
    const uint32_t pawn_budget = pawn_bytes > UINT32_MAX ? UINT32_MAX : uint32_t(pawn_bytes);
    if (!size_pawn_table(ctx.tables.pawns, pawn_budget, true))
        send_user_error("TavrinKM: no memory for %lld MB of hash tables; the engine keeps its "
                        "pawn hash table of %llu bytes",
                        static_cast<long long>(megabytes),
                        static_cast<unsigned long long>(pawn_kept));
}

} // namespace

void set_memory(EngineContext& ctx, int32_t megabytes, bool in_search) {
    if (in_search)
        ctx.settings.pending_megabytes = megabytes;
    else
        apply_memory(ctx, megabytes);
}

void apply_pending_memory(EngineContext& ctx) {
    if (ctx.settings.pending_megabytes < 0) return;
    const int64_t megabytes = ctx.settings.pending_megabytes;
    ctx.settings.pending_megabytes = -1;
    apply_memory(ctx, megabytes);
}
