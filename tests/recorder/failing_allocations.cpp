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

void* operator new(std::size_t size) {
    if (size >= failingFrom.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace recorder::testing {

FailingLargeAllocations::FailingLargeAllocations(std::size_t fromBytes) { failingFrom = fromBytes; }
FailingLargeAllocations::~FailingLargeAllocations() { failingFrom = SIZE_MAX; }

}  // namespace recorder::testing
