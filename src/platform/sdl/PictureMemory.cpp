#include "platform/sdl/PictureMemory.h"

#include <SDL_stdinc.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace qm::platform {

namespace {

// SDL's memory functions: the C library's, with the advice for large blocks.
// They mix freely with SDL's defaults, which are the same C library calls.
void* allocate(std::size_t bytes) {
    void* block = std::malloc(bytes);
    adviseHugePages(block, bytes);
    return block;
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    void* block = std::calloc(count, size);
    if (block != nullptr) adviseHugePages(block, count * size);  // calloc checked the product
    return block;
}

void* reallocate(void* old, std::size_t bytes) {
    void* block = std::realloc(old, bytes);
    adviseHugePages(block, bytes);
    return block;
}

void release(void* block) { std::free(block); }

}  // namespace

void adviseHugePages(void* block, std::size_t bytes) {
    if (block == nullptr || bytes < HugePageSize) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + HugePageSize - 1) & ~(HugePageSize - 1);
    const std::uintptr_t last = (begin + bytes) & ~(HugePageSize - 1);
    // Only advice: where the kernel keeps no huge pages it is refused, and
    // the block works as it is.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void setUpPictureMemory() {
    // Once for the process: SDL's functions are not to change under a thread
    // that allocates.
    static const bool done = [] {
        mallopt(M_ARENA_MAX, 1);
        return SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release) == 0;
    }();
    (void)done;
}

}  // namespace qm::platform
