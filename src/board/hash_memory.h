// Memory of the hash tables (transposition table, pawn hash): fixed-size
// entries; a table of a power of two of them is indexed by the low bits of
// a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The largest power of two of entries of entry_size bytes that fits in
// budget_bytes; at least 1, at most max_entries.
uint32_t hash_entry_count(uint64_t budget_bytes, size_t entry_size, uint32_t max_entries);

// count zero-filled entries aligned to entry_size (a power of two), so that
// no entry straddles a cache line, and a table of a large page or more to the
// large page (platform.h); null when there is no memory.
void* allocate_hash_memory(uint32_t count, size_t entry_size);
// Frees what allocate_hash_memory(count, entry_size) gave; null is ignored.
void free_hash_memory(void* memory, uint32_t count, size_t entry_size);

// Replaces the table by count zero-filled entries; on failure the old table
// stays and the result is false.
template <class Entry> bool replace_hash_table(Entry*& entries, uint32_t& mask, uint32_t count) {
    auto* fresh = static_cast<Entry*>(allocate_hash_memory(count, sizeof(Entry)));
    if (fresh == nullptr) return false;
    if (entries != nullptr) free_hash_memory(entries, mask + 1, sizeof(Entry));
    entries = fresh;
    mask = count - 1;
    return true;
}

template <class Entry> void clear_hash_table(Entry* entries, uint32_t mask) {
    if (entries != nullptr) std::memset(entries, 0, (size_t(mask) + 1) * sizeof(Entry));
}
