// Pixel buffers of drawn shapes kept from frame to frame, at the target's own pixels, so a
// shape that stays as it is costs one copy instead of its paint again. A layer holds either a
// whole run of a drawing (its shapes with their matrix and colour levels) or one shape alone,
// drawn at full opacity so that a fade composites it with its opacity. Layers are made a band
// of rows at a time, so the making fits in the spare time between frames, and the cache stays
// under a bound in bytes by dropping the layers used longest ago.
//
// Each layer is a surface of the painter's own (a cairo image, an offscreen canvas) with its
// place on the target; the renderer makes the surface for a layer the cache has made room for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/color_chain.h"
#include "render/geometry.h"
#include "render/painter.h"
#include "stage/symbol.h"

namespace render {

// What a layer shows: `count` shapes from `first` on (consecutive in their drawing), under
// `matrix` and `levels` (innermost first). Equal keys mean equal pixels.
struct LayerKey {
    const stage::Primitive* first = nullptr;
    std::uint32_t count = 0;
    std::array<double, 6> matrix{};
    std::vector<ColorLevel> levels;

    bool operator==(const LayerKey&) const = default;
};

struct LayerKeyHash {
    std::size_t operator()(const LayerKey& key) const;
};

struct Layer {
    std::unique_ptr<Surface> surface;  // set by whoever makes the layer
    PixelRect bounds;  // where it lies on the target
    int rowsDone = 0;  // rows made so far, from the top
    std::uint64_t lastUsed = 0;

    bool complete() const { return rowsDone >= bounds.h; }
    std::size_t bytes() const { return std::size_t(bounds.w) * std::size_t(bounds.h) * 4; }
};

class LayerCache {
public:
    explicit LayerCache(std::size_t boundBytes) : bound_(boundBytes) {}

    // The complete layer for `key`, noted as used in `frame`, or nullptr.
    const Layer* use(const LayerKey& key, std::uint64_t frame);
    bool holds(const LayerKey& key) const { return layers_.count(key) != 0; }
    // An empty layer, without its surface yet, to be made for `key`, after dropping layers
    // unused in `frame` as long as the bound needs it; nullptr when it cannot fit under the bound.
    Layer* start(const LayerKey& key, const PixelRect& bounds, std::uint64_t frame);
    Layer* find(const LayerKey& key);
    void drop(const LayerKey& key);
    void clear();
    // Gives back every layer last used before `frame`: what left the screen (a panel closed)
    // is not kept for a return that may never come.
    void dropUnusedSince(std::uint64_t frame);
    // A new bound, dropping the layers used longest ago until the cache fits under it.
    void setBound(std::size_t boundBytes);

    std::size_t bytes() const { return bytes_; }
    std::size_t bound() const { return bound_; }
    std::size_t size() const { return layers_.size(); }

private:
    std::unordered_map<LayerKey, Layer, LayerKeyHash> layers_;
    std::size_t bound_;
    std::size_t bytes_ = 0;
};

}  // namespace render
