// Counting every allocation: each block carries its size in front of it.
#include "recorder/counted_allocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Counts the bytes callers asked for, without the headers, so a request for 100 adds 100.
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

// Stepping past a header this wide keeps malloc's alignment: where it is 16, the size lies at the
// block's start and the caller's memory begins 16 bytes on.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) noexcept {
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    const long long now = live += static_cast<long long>(size);
    // A failed exchange reloads `most` with the current peak. If now is 500 and another thread has
    // just stored 600, the loop ends and the 600 stays.
    for (long long most = peak; now > most && !peak.compare_exchange_weak(most, now);) {
    }
    return block + kHeader;
}

void* allocateOrThrow(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

void release(void* memory) noexcept {
    if (!memory) return;
    // Undoes allocate's step, so the pointer must be one that allocate returned.
    char* block = static_cast<char*>(memory) - kHeader;
    live -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
// The size passed in is ignored, as the header already holds it.
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

namespace bench {

long long liveBytes() { return live; }
long long peakBytes() { return peak; }
// Restarts from the live count rather than zero, so peakBytes() less the live bytes at this moment
// is the growth since.
void resetPeak() { peak = live.load(); }

}  // namespace bench
