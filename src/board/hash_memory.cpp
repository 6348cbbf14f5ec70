// Hash table memory.
#include "board/hash_memory.h"

#include <new>

uint32_t hash_entry_count(uint64_t budget_bytes, size_t entry_size, uint32_t max_entries) {
    uint32_t n = 1;
    while (n < max_entries && uint64_t(n) * 2 * entry_size <= budget_bytes) n *= 2;
    return n;
}

void* allocate_hash_memory(uint32_t count, size_t entry_size) {
    const size_t bytes = size_t(count) * entry_size;
    void* memory = ::operator new[](bytes, std::align_val_t{entry_size}, std::nothrow);
    if (memory != nullptr) std::memset(memory, 0, bytes);
    return memory;
}

void free_hash_memory(void* memory, size_t entry_size) {
    if (memory != nullptr) ::operator delete[](memory, std::align_val_t{entry_size});
}
