// The global operator new of this test program: malloc, unless allocations of the size asked
// for are made to fail.
#include "recorder/failing_allocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failingFrom{SIZE_MAX};

}  // namespace

namespace {

void* allocate(std::size_t size) noexcept {
    if (size >= failingFrom.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// Every form that a sanitizer's runtime would otherwise provide itself, so that what one of
// these allocates is always given back through the same pair.
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace recorder::testing {

FailingLargeAllocations::FailingLargeAllocations(std::size_t fromBytes) { failingFrom = fromBytes; }
FailingLargeAllocations::~FailingLargeAllocations() { failingFrom = SIZE_MAX; }

}  // namespace recorder::testing
