// Hash table memory.
#include "board/hash_memory.h"

#include <new>

#include "platform/platform.h"

namespace {

// Tables of a large page or more start on a large page.
size_t alignment_of(size_t bytes, size_t entry_size) {
    return bytes >= LARGE_PAGE_BYTES ? LARGE_PAGE_BYTES : entry_size;
}

} // namespace

// Doubling from 1 keeps the count a power of two, which replace_hash_table needs for its mask of
// count - 1. With 1000 bytes and 16-byte entries it stops at 32, since 64 would take 1024.
uint32_t hash_entry_count(uint64_t budget_bytes, size_t entry_size, uint32_t max_entries) {
    uint32_t n = 1;
    while (n < max_entries && uint64_t(n) * 2 * entry_size <= budget_bytes) n *= 2;
    return n;
}

void* allocate_hash_memory(uint32_t count, size_t entry_size) {
    const size_t bytes = size_t(count) * entry_size;
    const size_t alignment = alignment_of(bytes, entry_size);
    // Failure comes back as null, not as an exception, so replace_hash_table can keep the old
    // table.
    void* memory = ::operator new[](bytes, std::align_val_t{alignment}, std::nothrow);
    if (memory == nullptr) return nullptr;
    // The advice goes out before the memset, whose writes are the first to touch the block.
    if (alignment == LARGE_PAGE_BYTES) advise_large_pages(memory, bytes);
    std::memset(memory, 0, bytes);
    return memory;
}

void free_hash_memory(void* memory, uint32_t count, size_t entry_size) {
    const size_t alignment = alignment_of(size_t(count) * entry_size, entry_size);
    if (memory != nullptr) ::operator delete[](memory, std::align_val_t{alignment});
}
