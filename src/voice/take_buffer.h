// A take's samples in memory: mono 32-bit floats at 44,100 a second, back to back, in chunks of
// fixed size. Memory grows one chunk at a time, so a take holds its 4 bytes a sample and less
// than one chunk more, never the spare half that a doubling array keeps; and a whole take
// moves from one buffer to another by handing over its chunks, never by copying samples.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace voice {

class TakeBuffer {
public:
    // 16,384 samples (64 KiB, 0.37 s): small enough that the spare part of the last chunk
    // does not count, large enough that a minute is only 162 allocations.
    static constexpr std::size_t kChunkSamples = 16384;

    // Holds at most `capacity` samples; the list of chunks for that many is set aside now,
    // so that growing later only ever allocates the chunks themselves.
    explicit TakeBuffer(std::size_t capacity);

    // Appends as many of `samples` as the capacity and the memory allow, in order, and
    // returns how many. Fewer than given means the take is full: at its capacity, or no
    // memory for the next chunk. Never throws.
    std::size_t append(std::span<const float> samples);
    // Empties the buffer and gives its memory back.
    void clear();
    // Empties this buffer, then takes over every sample of `other`, which is left empty.
    void takeOver(TakeBuffer& other);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    // The samples from `from` on, up to `most` of them, as they lie in one chunk: a span of
    // at least one sample while from < size(), empty at the end.
    std::span<const float> run(std::size_t from, std::size_t most) const;
    // Every sample back to back in one vector, for a reader that needs them so (the recogniser
    // judges a take from one array).
    std::vector<float> samples() const;
    // The memory the samples take, whole chunks counted.
    std::size_t heldBytes() const { return chunks_.size() * kChunkSamples * sizeof(float); }

private:
    std::size_t capacity_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<float[]>> chunks_;
};

}  // namespace voice
