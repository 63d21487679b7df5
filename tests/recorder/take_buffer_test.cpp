// The take buffer on its own: chunked growth, its capacity, runs across chunk edges, and a
// whole take handed over without a copy.
#include <gtest/gtest.h>

#include "recorder/failing_allocations.h"
#include "recorder/recorder_run.h"
#include "voice/take_buffer.h"

namespace recorder {
namespace {

// The buffer is the take path's, shared with Say it; the recorder holds both of its takes in it.
using voice::TakeBuffer;

constexpr std::size_t kChunk = TakeBuffer::kChunkSamples;

std::vector<float> readAll(const TakeBuffer& buffer, std::size_t most) {
    std::vector<float> out;
    for (std::size_t at = 0;;) {
        const auto run = buffer.run(at, most);
        if (run.empty()) return out;
        EXPECT_LE(run.size(), most);
        out.insert(out.end(), run.begin(), run.end());
        at += run.size();
    }
}

TEST(TakeBuffer, HoldsWhatWasAppendedInOrderAcrossChunksAndAtMostOneChunkMore) {
    struct Case {
        std::size_t samples;
        std::size_t chunks;
    };
    for (const Case k : {Case{0, 0}, Case{1, 1}, Case{kChunk, 1}, Case{kChunk + 1, 2}, Case{3 * kChunk - 5, 3}}) {
        SCOPED_TRACE(k.samples);
        TakeBuffer buffer(10 * kChunk);
        const std::vector<float> samples = testing::ramp(k.samples, 0);
        // Blocks of an odd size, so that some cross a chunk's edge.
        for (std::size_t at = 0; at < samples.size(); at += 1000) {
            const std::size_t count = std::min<std::size_t>(1000, samples.size() - at);
            ASSERT_EQ(buffer.append(std::span(samples).subspan(at, count)), count);
        }
        EXPECT_EQ(buffer.size(), k.samples);
        EXPECT_EQ(buffer.heldBytes(), k.chunks * kChunk * sizeof(float));
        EXPECT_EQ(readAll(buffer, 8192), samples);
        EXPECT_EQ(readAll(buffer, 7), samples);
    }
}

TEST(TakeBuffer, TakesNoMoreThanItsCapacity) {
    TakeBuffer buffer(kChunk + 10);
    EXPECT_EQ(buffer.append(testing::ramp(kChunk, 0)), kChunk);
    EXPECT_EQ(buffer.append(testing::ramp(20, 0)), 10u);
    EXPECT_EQ(buffer.append(testing::ramp(1, 0)), 0u);
    EXPECT_EQ(buffer.size(), kChunk + 10);
}

TEST(TakeBuffer, WithoutMemoryForTheNextChunkItTakesWhatFitsAndThrowsNothing) {
    TakeBuffer buffer(10 * kChunk);
    ASSERT_EQ(buffer.append(testing::ramp(100, 0)), 100u);
    const std::vector<float> more = testing::ramp(2 * kChunk, 100);
    {
        testing::FailingLargeAllocations noMemory(kChunk * sizeof(float));
        EXPECT_EQ(buffer.append(more), kChunk - 100);
    }
    EXPECT_EQ(buffer.size(), kChunk);
    EXPECT_EQ(buffer.append(testing::ramp(5, kChunk)), 5u) << "memory back, growth goes on";
    EXPECT_EQ(readAll(buffer, 8192), testing::ramp(kChunk + 5, 0));
}

TEST(TakeBuffer, HandingATakeOverMovesItsChunksAndLeavesTheSourceEmptyAndReady) {
    TakeBuffer capture(10 * kChunk), playback(10 * kChunk);
    ASSERT_EQ(playback.append(testing::ramp(3 * kChunk, -1)), 3 * kChunk);
    const std::vector<float> take = testing::ramp(kChunk + 3, 5);
    ASSERT_EQ(capture.append(take), take.size());
    const float* firstSample = capture.run(0, 1).data();
    {
        // Nothing at all may be allocated: no copy of the samples, no new list of chunks.
        testing::FailingLargeAllocations noMemory(1);
        playback.takeOver(capture);
    }
    EXPECT_EQ(playback.run(0, 1).data(), firstSample) << "the very same memory";
    EXPECT_EQ(readAll(playback, 8192), take);
    EXPECT_EQ(playback.heldBytes(), 2 * kChunk * sizeof(float)) << "the old take's memory is given back";
    EXPECT_TRUE(capture.empty());
    EXPECT_EQ(capture.heldBytes(), 0u);
    EXPECT_EQ(capture.append(testing::ramp(10, 0)), 10u);
}

}  // namespace
}  // namespace recorder
