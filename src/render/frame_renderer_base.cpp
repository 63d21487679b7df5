// The still base: the background and the runs at the bottom of the display list that stay as
// they are, kept as one picture of the whole target, so a frame whose changes cover much of
// the screen (a fade over it, a panel opening) copies it instead of painting it all again.
// It stops below an opaque cover of the whole target that hides something, since what is
// hidden there is what shows when the cover fades; it is dropped as soon as anything in it changes, arrives or
// leaves, and made again in spare time; while it serves, a larger one is made once more of
// the list has come to stand still.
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

// Whether the base's runs are still the bottom of the list, drawn as before.
bool FrameRenderer::baseHolds(const StillBase& base) const {
    if (!base.surface) return false;
    const std::size_t items = base.keys.size();
    bool valid = base.runs <= current_.runs.size() && items <= current_.items.size() &&
                 (base.runs == current_.runs.size() ? items == current_.items.size()
                                                    : current_.runs[base.runs].first == items);
    for (std::size_t i = 0; valid && i < items; ++i)
        valid = current_.items[i].still && current_.items[i].key == base.keys[i];
    return valid;
}

void FrameRenderer::checkBase() {
    if (!baseHolds(base_)) base_ = {};
    if (!baseHolds(nextBase_)) nextBase_ = {};
}

// Asks for a base when there is none, or for a larger one when more of the bottom of the list
// has come to stand still; the one in use serves until the new one is made.
void FrameRenderer::noteBase() {
    if (!options_.layers || nextBase_.surface) return;
    std::uint32_t runs = 0;
    while (runs < current_.runs.size() && current_.runs[runs].still) ++runs;
    // What a cover over the whole target hides is what shows when the cover fades.
    const int cover = firstRunUnder({0, 0, lastWidth_, lastHeight_});
    if (cover > 0) runs = std::min(runs, std::uint32_t(cover));
    if (runs == 0 || (base_.surface && runs < base_.runs + kGrowingRuns)) return;
    const ItemRun& last = current_.runs[runs - 1];
    const std::uint32_t items = last.first + last.count;
    if (items < kFewestBaseItems) return;
    std::unique_ptr<Surface> surface = device_.createSurface(lastWidth_, lastHeight_);
    if (!surface) return;
    nextBase_.surface = std::move(surface);
    nextBase_.runs = runs;
    nextBase_.keys.clear();
    for (std::uint32_t i = 0; i < items; ++i) nextBase_.keys.push_back(current_.items[i].key);
    nextBase_.rowsDone = 0;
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
    for (std::uint32_t r = 0; r < base.runs; ++r)
        if (current_.runs[r].bounds.intersects(band)) paintRun(*painter, current_.runs[r], band, faded);
    painter->restore();
    painter->flush();
    base.rowsDone += band.h;
    if (base.rowsDone >= lastHeight_) {
        base_ = std::move(base);
        nextBase_ = {};
    }
}

}  // namespace render
