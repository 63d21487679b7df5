// Appending to a take chunk by chunk, reading it back in runs, and moving it whole.
#include "voice/take_buffer.h"

#include <algorithm>
#include <new>
#include <utility>

namespace voice {

TakeBuffer::TakeBuffer(std::size_t capacity) : capacity_(capacity) {
    chunks_.reserve((capacity + kChunkSamples - 1) / kChunkSamples);
}

std::size_t TakeBuffer::append(std::span<const float> samples) {
    std::size_t taken = 0;
    while (taken < samples.size() && size_ < capacity_) {
        const std::size_t inChunk = size_ % kChunkSamples;
        if (inChunk == 0 && size_ / kChunkSamples == chunks_.size()) {
            try {
                // Set aside by the constructor: this push_back never reallocates.
                chunks_.push_back(std::unique_ptr<float[]>(new float[kChunkSamples]));
            } catch (const std::bad_alloc&) {
                return taken;
            }
        }
        const std::size_t count = std::min({samples.size() - taken, kChunkSamples - inChunk, capacity_ - size_});
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(taken), count,
                    chunks_[size_ / kChunkSamples].get() + inChunk);
        taken += count;
        size_ += count;
    }
    return taken;
}

void TakeBuffer::clear() {
    chunks_.clear();  // keeps the list's own room for the next take
    size_ = 0;
}

void TakeBuffer::takeOver(TakeBuffer& other) {
    clear();
    // Both lists keep room for a whole take: swapping them hands over the chunks and leaves
    // `other` empty and ready, with nothing allocated or copied.
    std::swap(chunks_, other.chunks_);
    std::swap(capacity_, other.capacity_);
    size_ = std::exchange(other.size_, 0);
}

std::span<const float> TakeBuffer::run(std::size_t from, std::size_t most) const {
    if (from >= size_) return {};
    const std::size_t inChunk = from % kChunkSamples;
    const std::size_t count = std::min({most, kChunkSamples - inChunk, size_ - from});
    return {chunks_[from / kChunkSamples].get() + inChunk, count};
}

std::vector<float> TakeBuffer::samples() const {
    std::vector<float> all;
    all.reserve(size_);
    for (std::size_t from = 0; from < size_; from += kChunkSamples) {
        const std::span<const float> chunk = run(from, kChunkSamples);
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

}  // namespace voice
