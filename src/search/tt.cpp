// Transposition table. Each bucket holds a deep slot, kept against shallower
// results of the current think pass, and a recent slot that every store
// overwrites. Mate scores are only ever stored as bounds.
#include "search/tt.h"

#include "board/hash_memory.h"
#include "search/search.h"

static_assert(sizeof(TableSlot) == 16);
static_assert(sizeof(TableBucket) == 32);

namespace {

inline TableBucket& bucket_of(const TranspositionTable& table, const HashKey& key) {
    return table.buckets[key.low & table.mask];
}

inline bool slot_matches(const TableSlot& slot, const HashKey& key) {
    return slot.key_low == key.low && slot.key_high == key.high;
}

// Fail-hard verdict of a matching slot: a bound yields alpha or beta itself.
inline bool slot_verdict(const TableSlot& slot, const Position& p, int32_t& value) {
    if (slot.depth < p.depth) return false;
    switch (slot.bound) {
    case BOUND_EXACT:
        value = slot.score;
        return true;
    case BOUND_UPPER:
        if (slot.score > p.alpha) return false;
        value = p.alpha;
        return true;
    case BOUND_LOWER:
        if (slot.score < p.beta) return false;
        value = p.beta;
        return true;
    default:
        return false;
    }
}

inline bool same_move(const TableSlot& a, const TableSlot& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

inline TableMove move_of(const TableSlot& slot) {
    return TableMove{slot.from, slot.to, slot.promotion};
}

inline void write_slot(TableSlot& slot, const HashKey& key, int32_t score, uint8_t bound,
                       const Move& best, int32_t depth) {
    slot.score = int16_t(score);
    if (best.from != -1) {
        slot.from = int8_t(best.from);
        slot.to = int8_t(best.to);
        slot.promotion = uint8_t(best.flags & FLAG_PROMOTION_MASK);
    } else if (!slot_matches(slot, key)) {
        slot.from = -1; // an older move of the same position stays
    }
    slot.key_low = key.low;
    slot.key_high = key.high;
    slot.bound = bound;
    slot.depth = int8_t(depth);
}

} // namespace

uint32_t table_bucket_count(uint64_t budget_bytes) {
    return hash_entry_count(budget_bytes, sizeof(TableBucket), MAX_TABLE_BUCKETS);
}

uint64_t table_bytes(const TranspositionTable& table) {
    return table.buckets == nullptr ? 0 : (uint64_t(table.mask) + 1) * sizeof(TableBucket);
}

bool allocate_table(TranspositionTable& table, uint64_t budget_bytes) {
    return replace_hash_table(table.buckets, table.mask, table_bucket_count(budget_bytes));
}

bool resize_table(TranspositionTable& table, uint64_t budget_bytes) {
    const uint32_t n = table_bucket_count(budget_bytes);
    if (table.buckets == nullptr || n != table.mask + 1) return allocate_table(table, budget_bytes);
    return true;
}

void free_table(TranspositionTable& table) {
    if (table.buckets != nullptr) free_hash_memory(table.buckets, table.mask + 1, sizeof(TableBucket));
    table.buckets = nullptr;
    table.mask = 0;
}

void clear_table(TranspositionTable& table) {
    clear_hash_table(table.buckets, table.mask);
}

bool probe_table(const TranspositionTable& table, Position& p, int32_t& value) {
    p.deep_move_slot = NO_TABLE_MOVE;
    p.recent_move_slot = NO_TABLE_MOVE;
    const TableBucket& bucket = bucket_of(table, p.key);

    const TableSlot& recent = bucket.slot[1];
    if (slot_matches(recent, p.key)) {
        if (slot_verdict(recent, p, value)) return true;
        if (recent.from != -1) p.recent_move_slot = move_of(recent);
    }

    const TableSlot& deep = bucket.slot[0];
    if (slot_matches(deep, p.key)) {
        if (slot_verdict(deep, p, value)) return true;
        if (deep.from != -1 && (p.recent_move_slot.from == -1 || !same_move(deep, recent)))
            p.deep_move_slot = move_of(deep);
    }
    return false;
}

void store_table(TranspositionTable& table, const Position& p, int32_t score, uint8_t bound,
                 const Move& best) {
    if (score >= MATE_THRESHOLD) {
        if (bound == BOUND_UPPER) {
            bound = BOUND_NONE;
        } else if (bound != BOUND_NONE) {
            bound = BOUND_LOWER;
            score = MATE_THRESHOLD;
        }
    } else if (score <= -MATE_THRESHOLD) {
        if (bound == BOUND_LOWER) {
            bound = BOUND_NONE;
        } else if (bound != BOUND_NONE) {
            bound = BOUND_UPPER;
            score = -MATE_THRESHOLD;
        }
    }

    TableBucket& bucket = bucket_of(table, p.key);
    write_slot(bucket.slot[1], p.key, score, bound, best, p.depth);

    TableSlot& deep = bucket.slot[0];
    const uint8_t generation = uint8_t(table.generation);
    if (deep.generation == generation && deep.depth >= p.depth) return;
    write_slot(deep, p.key, score, bound, best, p.depth);
    deep.generation = generation;
}

// Only the counter's value modulo 256 is ever compared.
void advance_table_generation(TranspositionTable& table) {
    table.generation = (table.generation + 1) & 0xFF;
}
