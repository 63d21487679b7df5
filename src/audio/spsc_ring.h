// A wait-free ring between exactly one producer thread and one consumer thread. It carries the
// commands to the mixer, the mixer's notices back, on-demand sample frames and microphone samples.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

namespace audio {

template <typename T>
class SpscRing {
public:
    // The capacity is `minimumCapacity` rounded up to a power of two.
    explicit SpscRing(std::size_t minimumCapacity)
        : slots_(std::bit_ceil(std::max<std::size_t>(minimumCapacity, 1))), mask_(slots_.size() - 1) {}
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    std::size_t capacity() const { return slots_.size(); }
    // A snapshot: exact on the consumer's side for what it may take, on the producer's side for
    // what it may add.
    std::size_t size() const {
        return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
    }

    // Producer side.
    std::size_t freeSpace() const { return capacity() - size(); }
    bool push(const T& item) { return push(std::span<const T>(&item, 1)) == 1; }
    // Adds as many of `items` as fit, all made visible at once; returns how many.
    std::size_t push(std::span<const T> items) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        const std::size_t count = std::min(items.size(), capacity() - (head - tail));
        for (std::size_t i = 0; i < count; ++i) slots_[(head + i) & mask_] = items[i];
        head_.store(head + count, std::memory_order_release);
        return count;
    }

    // Consumer side.
    bool pop(T& item) { return pop(std::span<T>(&item, 1)) == 1; }
    // Takes up to `out.size()` items in order; returns how many.
    std::size_t pop(std::span<T> out) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        const std::size_t count = std::min(out.size(), head - tail);
        for (std::size_t i = 0; i < count; ++i) out[i] = slots_[(tail + i) & mask_];
        tail_.store(tail + count, std::memory_order_release);
        return count;
    }
    // Discards everything present.
    void clear() { tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release); }

private:
    std::vector<T> slots_;
    std::size_t mask_;
    // Counters only grow; apart on their own cache lines so the two threads do not contend.
    alignas(64) std::atomic<std::size_t> head_{0};  // written by the producer
    alignas(64) std::atomic<std::size_t> tail_{0};  // written by the consumer
};

}  // namespace audio
