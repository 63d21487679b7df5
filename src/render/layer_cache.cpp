// Keeping, finding and dropping layers.
#include "render/layer_cache.h"

#include <cstring>
#include <functional>

namespace render {

// Hashes layer keys and keeps the stored layers under a bound in bytes. start() makes room and
// returns an unfinished layer, use() hands it out only once its rows are complete, and find()
// returns it in either state. bytes_ must equal the sum of the layers' bytes(), so removals
// subtract before erasing, and a stored layer's bounds must not change.
std::size_t LayerKeyHash::operator()(const LayerKey& key) const {
    // Mixed in 64 bits whatever the width of size_t (32 on the web).
    std::uint64_t h = std::uint64_t(std::hash<const void*>()(key.first)) ^ (std::uint64_t(key.count) << 48);
    const auto mix = [&h](double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
    };
    for (const double v : key.matrix) mix(v);
    for (const ColorLevel& level : key.levels) {
        mix(level.alpha);
        // Summing the terms lets different colours collide; the key's equality still tells them
        // apart.
        mix(level.color.am + level.color.rm + level.color.ro);
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

const Layer* LayerCache::use(const LayerKey& key, std::uint64_t frame) {
    const auto found = layers_.find(key);
    if (found == layers_.end()) return nullptr;
    // Marked even when unfinished, so start() cannot evict a layer still being made in this frame.
    found->second.lastUsed = frame;
    return found->second.complete() ? &found->second : nullptr;
}

Layer* LayerCache::find(const LayerKey& key) {
    const auto found = layers_.find(key);
    return found == layers_.end() ? nullptr : &found->second;
}

Layer* LayerCache::start(const LayerKey& key, const PixelRect& bounds, std::uint64_t frame) {
    const std::size_t needed = std::size_t(bounds.w) * std::size_t(bounds.h) * 4;
    if (bounds.empty() || needed > bound_) return nullptr;
    // Frees the bytes of an older layer under this key before counting; it stays dropped even if
    // no room is found below.
    drop(key);
    // With a bound of 50000 and 40000 held, a 100 by 50 layer needs 20000, so layers go until at
    // most 30000 remain.
    while (bytes_ + needed > bound_) {
        auto oldest = layers_.end();
        for (auto it = layers_.begin(); it != layers_.end(); ++it)
            if (it->second.lastUsed < frame && (oldest == layers_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == layers_.end()) return nullptr;  // everything kept is on the screen now
        bytes_ -= oldest->second.bytes();
        layers_.erase(oldest);
    }
    Layer& layer = layers_[key];
    layer.surface.reset();
    layer.bounds = bounds;
    layer.rowsDone = 0;
    layer.lastUsed = frame;
    bytes_ += needed;
    return &layer;
}

void LayerCache::drop(const LayerKey& key) {
    const auto found = layers_.find(key);
    if (found == layers_.end()) return;
    bytes_ -= found->second.bytes();
    layers_.erase(found);
}

void LayerCache::dropUnusedSince(std::uint64_t frame) {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.lastUsed < frame) {
            bytes_ -= it->second.bytes();
            // erase() returns the next entry, as the erased iterator is no longer valid.
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
}

void LayerCache::setBound(std::size_t boundBytes) {
    bound_ = boundBytes;
    // Unlike start(), this may drop layers used in the current frame, which invalidates pointers
    // to them. An empty cache counts 0 bytes, so the loop ends.
    while (bytes_ > bound_) {
        auto oldest = layers_.begin();
        for (auto it = layers_.begin(); it != layers_.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        bytes_ -= oldest->second.bytes();
        layers_.erase(oldest);
    }
}

void LayerCache::clear() {
    layers_.clear();
    bytes_ = 0;
}

}  // namespace render
