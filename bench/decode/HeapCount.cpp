/*
 * Passes each allocation call on to glibc's matching __libc_ function, which keeps a wrapper from
 * calling itself, and reports the block to add or remove. These keep a running total in held, and
 * add raises the high mark in most. Blocks are sized by malloc_usable_size, so the allocator's
 * rounding counts and no size has to be stored.
 */
#include "HeapCount.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> most{0};

void add(void* block) {
    if (!block) return;
    const auto now = held.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block))) +
                     static_cast<std::int64_t>(malloc_usable_size(block));
    // A failed exchange reloads seen, so a higher mark from another thread stands: with now at 300
    // and seen at 200, a rival's 350 ends the loop.
    for (auto seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
    }
}

void remove(void* block) {
    if (block) held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
}

} // namespace

namespace heap_count {

// Clamped first, since a negative total would become a huge size_t.
std::size_t current() { return static_cast<std::size_t>(std::max<std::int64_t>(0, held.load())); }
std::size_t peak() { return static_cast<std::size_t>(std::max<std::int64_t>(0, most.load())); }
void resetPeak() { most.store(held.load()); }

} // namespace heap_count

extern "C" {

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    add(block);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    add(block);
    return block;
}

void* realloc(void* block, std::size_t size) {
    // The size must be read before the call, which may release the old block.
    remove(block);
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block.
    add(moved ? moved : (size == 0 ? nullptr : block));
    return moved;
}

void free(void* block) {
    remove(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    add(block);
    return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* block = memalign(alignment, size);
    // The block is already counted by memalign; on failure *out stays untouched.
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}

} // extern "C"
