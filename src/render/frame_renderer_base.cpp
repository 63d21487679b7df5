// The still base: the background and the runs at the bottom of the display list that stay as
// they are, kept as one picture of the whole target, so a frame whose changes cover much of
// the screen (a fade over it, a panel opening) copies it instead of painting it all again.
// It stops below an opaque cover of the whole target that hides something, since what is
// hidden there is what shows when the cover fades; it is dropped as soon as anything in it
// changes, arrives or leaves, and made again in spare time. While it serves, it grows in place
// once more of the list has come to stand still: the runs above it are painted over it a band
// at a time, so one buffer of the target's size serves where a second would be made.
#include "render/frame_renderer.h"

#include "render/paint_source.h"

namespace render {

namespace {

// Fewer items than this at the bottom are cheap enough to paint.
constexpr std::uint32_t kFewestBaseItems = 12;
constexpr int kBaseBandRows = 32;
// A base is made again, larger, once this many more runs below the changes stand still.
constexpr std::uint32_t kGrowingRuns = 4;

}  // namespace

// Whether the first `runs` runs, `keys` their items, are still the bottom of the list, drawn
// as before.
bool FrameRenderer::bottomHolds(std::uint32_t runs, const std::vector<ItemKey>& keys) const {
    const std::size_t items = keys.size();
    bool valid = runs <= current_.runs.size() && items <= current_.items.size() &&
                 (runs == current_.runs.size() ? items == current_.items.size() : current_.runs[runs].first == items);
    for (std::size_t i = 0; valid && i < items; ++i)
        valid = current_.items[i].still && current_.items[i].key == keys[i];
    return valid;
}

bool FrameRenderer::baseHolds(const StillBase& base) const {
    return base.surface && bottomHolds(base.runs, base.keys);
}

void FrameRenderer::checkBase() {
    if (!baseHolds(base_) && !repairBase()) base_ = {};
    if (!baseHolds(nextBase_)) nextBase_ = {};
    // Rows already grown show the runs above the base too: they are wrong once those change.
    if (base_.growing() && !bottomHolds(base_.grownRuns, base_.grownKeys)) {
        if (base_.grownRows > 0) base_ = {};
        else base_.grownRuns = 0;
    }
}

// How many runs the base holds under `rect`: while it grows, rows above the line grown so far
// hold more than those below (paintRect splits a rectangle across that line).
std::uint32_t FrameRenderer::baseRunsUnder(const PixelRect& rect) const {
    if (!base_.growing()) return base_.runs;
    if (rect.y + rect.h <= base_.grownRows) return base_.grownRuns;
    if (rect.y >= base_.grownRows) return base_.runs;
    return 0;
}

// Asks for a base when there is none, or for a larger one when more of the bottom of the list
// has come to stand still; the one in use serves until the new one is made.
void FrameRenderer::noteBase() {
    if (!options_.layers || nextBase_.surface || base_.growing() || !base_.stale.empty()) return;
    std::uint32_t runs = 0;
    while (runs < current_.runs.size() && runs < lowestMovable_ && current_.runs[runs].still) ++runs;
    // What a cover over the whole target hides is what shows when the cover fades.
    const int cover = firstRunUnder({0, 0, lastWidth_, lastHeight_});
    if (cover > 0) runs = std::min(runs, std::uint32_t(cover));
    if (runs == 0 || (base_.surface && runs < base_.runs + kGrowingRuns)) return;
    const ItemRun& last = current_.runs[runs - 1];
    const std::uint32_t items = last.first + last.count;
    if (items < kFewestBaseItems) return;
    if (base_.surface) {
        base_.grownRuns = runs;
        base_.grownKeys.clear();
        for (std::uint32_t i = 0; i < items; ++i) base_.grownKeys.push_back(current_.items[i].key);
        base_.grownRows = 0;
        return;
    }
    std::unique_ptr<Surface> surface = device_.createSurface(lastWidth_, lastHeight_);
    if (!surface) return;
    nextBase_.surface = std::move(surface);
    nextBase_.runs = runs;
    nextBase_.keys.clear();
    for (std::uint32_t i = 0; i < items; ++i) nextBase_.keys.push_back(current_.items[i].key);
    nextBase_.rowsDone = 0;
}

// Paints the runs above the base over its next band of rows.
void FrameRenderer::growBaseBand() {
    StillBase& base = base_;
    const PixelRect band{0, base.grownRows, lastWidth_, std::min(kBaseBandRows, lastHeight_ - base.grownRows)};
    const std::unique_ptr<Painter> painter = device_.paintOn(*base.surface);
    painter->save();
    painter->rectangle(band.x, band.y, band.w, band.h);
    painter->clip();
    painter->newPath();
    std::vector<PixelRect> faded;
    paintRuns(*painter, base.runs, base.grownRuns, band, faded, false);
    painter->restore();
    painter->flush();
    base.grownRows += band.h;
    if (base.grownRows >= lastHeight_) {
        base.runs = base.grownRuns;
        base.keys = std::move(base.grownKeys);
        base.grownKeys = {};
        base.grownRuns = 0;
        base.grownRows = 0;
    }
}

// Paints the next band of the base the way the target is painted: background, then the runs.
void FrameRenderer::makeBaseBand() {
    StillBase& base = nextBase_;
    const PixelRect band{0, base.rowsDone, lastWidth_, std::min(kBaseBandRows, lastHeight_ - base.rowsDone)};
    const std::unique_ptr<Painter> painter = device_.paintOn(*base.surface);
    painter->save();
    painter->rectangle(band.x, band.y, band.w, band.h);
    painter->clip();
    painter->newPath();
    painter->fillClip(paintColor(options_.background));
    std::vector<PixelRect> faded;
    paintRuns(*painter, 0, base.runs, band, faded, false);
    painter->restore();
    painter->flush();
    base.rowsDone += band.h;
    if (base.rowsDone >= lastHeight_) {
        base_ = std::move(base);
        nextBase_ = {};
    }
}

}  // namespace render
