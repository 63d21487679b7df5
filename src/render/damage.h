// What changed between two frames' display lists, as target pixel rectangles. Items are
// matched by their keys, not by their places in the list, so a clip that arrives or leaves
// damages only its own pixels: a pixel outside every rectangle is covered by the same items
// in the same order, looking the same, in both frames, so it needs no redrawing.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "render/display_list.h"
#include "render/geometry.h"

namespace render {

// Rectangles that never overlap one another, so each damaged pixel is drawn once. A rectangle
// that overlaps or touches another is merged with it; past a bound on their number, a new
// one joins the rectangle it grows least.
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 32;

    void add(PixelRect rect);
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    long area() const;
    const std::vector<PixelRect>& rects() const { return rects_; }
    void assign(const PixelRect& rect) { rects_.assign(1, rect); }

private:
    std::vector<PixelRect> rects_;
};

struct ItemKeyHash {
    std::size_t operator()(const ItemKey& key) const {
        std::size_t h = key.clip;
        for (const std::uint32_t v : {key.generation, key.placement, key.part}) h = h * 0x9E3779B97F4A7C15ull + v;
        return h;
    }
};

// A text drawn as before but for its highlight or word marks: the indexes of the item in the
// frame before and in this one.
struct MarkChange {
    std::uint32_t before = 0, after = 0;
};

class DamageFinder {
public:
    // Adds to `out` the pixels where `after` differs from `before`, and marks the items and
    // runs of `after` that are drawn the same as before as still. With `marks`, a text whose
    // only change is its highlight or word marks adds nothing and is listed there instead, for
    // the caller, who can lay the text out, to add the boxes of the marks that changed.
    void find(const DisplayList& before, DisplayList& after, DamageRegion& out,
              std::vector<MarkChange>* marks = nullptr);

    static constexpr std::uint32_t kUnmatched = UINT32_MAX;
    // After find(): the index in `after` of the item `before.items[index]`, or kUnmatched.
    std::uint32_t matchOf(std::uint32_t index) const { return afterOf_[index]; }

private:
    std::unordered_map<ItemKey, std::uint32_t, ItemKeyHash> earlier_;  // key to index in `before`
    std::vector<std::uint32_t> afterOf_;
};

}  // namespace render
