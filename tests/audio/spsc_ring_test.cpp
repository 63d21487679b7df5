// The single-producer single-consumer ring: order, bounds, wrap-around, and two threads at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

#include "audio/spsc_ring.h"

namespace audio {
namespace {

// Exercises a fixed-capacity ring with bulk and single-item push and pop, first on one thread,
// where counts and contents can be stated exactly, then with a producer and a consumer running at
// once. A bulk call may move fewer items than offered or asked for and returns how many it moved,
// while a single-item call answers yes or no. The threaded test advances by those counts alone, so
// a wrong count shows up as a lost or repeated value.
TEST(SpscRing, CapacityIsRoundedUpToAPowerOfTwo) {
    struct Case {
        std::size_t asked;
        std::size_t capacity;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 8}, Case{8, 8}, Case{1000, 1024}}) {
        EXPECT_EQ(SpscRing<int>(c.asked).capacity(), c.capacity) << "asked " << c.asked;
    }
}

TEST(SpscRing, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    SpscRing<int> ring(8);
    std::vector<int> in(6);
    std::iota(in.begin(), in.end(), 0);
    EXPECT_EQ(ring.push(in), 6u);
    std::vector<int> out(4);
    EXPECT_EQ(ring.pop(out), 4u);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));

    std::iota(in.begin(), in.end(), 6);
    EXPECT_EQ(ring.push(in), 6u);  // 2 + 6 = 8, crossing the end of the storage
    EXPECT_EQ(ring.size(), 8u);
    EXPECT_EQ(ring.freeSpace(), 0u);
    EXPECT_FALSE(ring.push(99));

    std::vector<int> all(10);
    EXPECT_EQ(ring.pop(all), 8u);
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 8), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    // The -1 is a marker: a refused pop must leave the caller's variable untouched.
    int item = -1;
    EXPECT_FALSE(ring.pop(item));
    EXPECT_EQ(item, -1);
}

TEST(SpscRing, ClearDiscardsOnlyWhatIsPresent) {
    SpscRing<int> ring(4);
    ring.push(1);
    ring.push(2);
    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    ring.push(3);
    int item = 0;
    ASSERT_TRUE(ring.pop(item));
    EXPECT_EQ(item, 3);
}

// A small ring between two threads moving a counted sequence in uneven batches: every value
// arrives once, in order. (The web build has no threads.)
TEST(SpscRing, TwoThreadsMoveASequenceIntactOnTheDesktop) {
    constexpr std::uint32_t kCount = 400000;
    SpscRing<std::uint32_t> ring(64);
    std::thread producer([&] {
        std::vector<std::uint32_t> batch;
        std::uint32_t next = 0;
        std::uint32_t size = 1;
        while (next < kCount) {
            batch.clear();
            for (std::uint32_t i = 0; i < size && next + i < kCount; ++i) batch.push_back(next + i);
            const std::size_t pushed = ring.push(batch);
            // Only the accepted part counts, so the next batch starts at the first value that did
            // not fit.
            next += static_cast<std::uint32_t>(pushed);
            if (pushed == 0) std::this_thread::yield();
            // Batch sizes run 1, 2, ... 37 and start again at 1.
            size = size % 37 + 1;
        }
    });
    std::vector<std::uint32_t> out(23);
    std::uint32_t expected = 0;
    std::uint32_t wrong = 0;
    while (expected < kCount) {
        // Asks for 1 to 23 items, never more than `out` holds.
        const std::size_t got = ring.pop(std::span(out.data(), expected % 23 + 1));
        for (std::size_t i = 0; i < got; ++i) wrong += out[i] != expected++;
        if (got == 0) std::this_thread::yield();
    }
    // The thread uses locals by reference, so it must end before they go.
    producer.join();
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(ring.size(), 0u);
}

}  // namespace
}  // namespace audio
