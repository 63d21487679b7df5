// Memory that runs out on purpose: while an instance lives, every allocation of at least a
// given size fails with std::bad_alloc, as it does on a device whose memory is spent. This
// test program replaces the global operator new for it.
#pragma once

#include <cstddef>

namespace recorder::testing {

class FailingLargeAllocations {
public:
    explicit FailingLargeAllocations(std::size_t fromBytes);
    ~FailingLargeAllocations();
    FailingLargeAllocations(const FailingLargeAllocations&) = delete;
    FailingLargeAllocations& operator=(const FailingLargeAllocations&) = delete;
};

}  // namespace recorder::testing
