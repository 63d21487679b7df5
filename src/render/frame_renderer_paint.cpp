// Repainting the damaged rectangles. Each rectangle starts at the topmost item that hides it
// wholly under opaque paint, or at the background when none does. Since the rectangles never
// overlap, every pixel is painted in exactly one pass.
#include <algorithm>

#include "render/frame_renderer.h"
#include "render/item_painter.h"
#include "render/paint_source.h"

namespace render {

namespace {

bool inside(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Columns painted left of a rectangle on the scratch surface and thrown away.
constexpr int kClipMargin = 2;

void composite(Painter& painter, const Layer& layer, double alpha) {
    painter.save();
    painter.setMatrix(Matrix{});
    painter.drawSurface(*layer.surface, layer.bounds.x, layer.bounds.y, alpha);
    painter.restore();
}

// Narrows the clip to one rectangle of target pixels.
void clipTo(Painter& painter, const PixelRect& rect) {
    painter.setMatrix(Matrix{});
    painter.newPath();
    painter.rectangle(rect.x, rect.y, rect.w, rect.h);
    painter.clip();
    painter.newPath();
}

}  // namespace

// The run of the topmost item that covers `rect` opaquely, or -1.
int FrameRenderer::firstRunUnder(const PixelRect& rect) const {
    for (auto item = current_.items.rbegin(); item != current_.items.rend(); ++item)
        if (inside(item->cover, rect)) return static_cast<int>(item->run);
    return -1;
}

void FrameRenderer::paint(Surface& target) {
    faded_.clear();
    if (baseUsable() && !base_.stale.empty()) {
        const bool served = std::any_of(region_.rects().begin(), region_.rects().end(), [this](const PixelRect& rect) {
            return firstRunUnder(rect) < int(baseRunsUnder(rect));
        });
        if (served) repaintStaleBase();
    }
    const PixelRect whole{0, 0, lastWidth_, lastHeight_};
    const std::unique_ptr<Painter> onTarget = device_.paintOn(target);
    for (const PixelRect& rect : region_.rects()) {
        // A scan converter such as cairo's folds the coverage of whatever lies left of a clip
        // into the clip's first column, so an edge crossing that column would come out otherwise
        // than in a whole drawing. A rectangle that does not start at the target's left edge is
        // painted on a scratch surface under a clip that reaches a little further left, and
        // only the rectangle itself is copied over.
        if (rect.x == 0) {
            paintRect(*onTarget, rect);
            continue;
        }
        if (!scratch_) scratch_ = device_.createSurface(whole.w, whole.h);
        if (!scratch_) {
            paintRect(*onTarget, rect);
            continue;
        }
        {
            const std::unique_ptr<Painter> onScratch = device_.paintOn(*scratch_);
            paintRect(*onScratch, intersect({rect.x - kClipMargin, rect.y, rect.w + kClipMargin, rect.h}, whole));
            onScratch->flush();
        }
        onTarget->save();
        clipTo(*onTarget, rect);
        onTarget->copySurface(*scratch_);
        onTarget->restore();
    }
    onTarget->flush();
}

// Paints everything that shows in `rect`, from the first item that does not lie hidden under
// another, under a clip of that rectangle alone: a painter may let an antialiased fill reach a
// pixel past the edge of a clip made of several rectangles (cairo 1.16 does).
void FrameRenderer::paintRect(Painter& painter, const PixelRect& rect) {
    // Across the line a growing base has reached, each part starts from the base as it stands
    // there (a scan converter keeps rows apart, so the parts join as one drawing would).
    if (baseUsable() && base_.growing() && rect.y < base_.grownRows && rect.y + rect.h > base_.grownRows) {
        const int above = base_.grownRows - rect.y;
        paintRect(painter, {rect.x, rect.y, rect.w, above});
        paintRect(painter, {rect.x, base_.grownRows, rect.w, rect.h - above});
        return;
    }
    int start = firstRunUnder(rect);
    painter.save();
    clipTo(painter, rect);
    const int baseRuns = baseUsable() ? int(baseRunsUnder(rect)) : 0;
    if (baseRuns > 0 && start < baseRuns) {
        painter.copySurface(*base_.surface);
        start = baseRuns;
        ++stats_.fromBase;
    } else if (start < 0) {
        painter.fillClip(paintColor(options_.background));
    }
    for (std::size_t r = std::size_t(std::max(start, 0)); r < current_.runs.size(); ++r)
        if (current_.runs[r].bounds.intersects(rect)) paintRun(painter, current_.runs[r], rect, faded_);
    painter.restore();
}

void FrameRenderer::paintRun(Painter& painter, const ItemRun& run, const PixelRect& clip,
                             std::vector<PixelRect>& faded) {
    if (runLayered(run)) {
        runKey(run, scratchKey_);
        if (const Layer* layer = layers_.use(scratchKey_, frame_)) {
            composite(painter, *layer, 1);
            ++stats_.layersComposited;
            return;
        }
    }
    ItemPainter items(outlines_, texts_, bitmaps_);
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
        const DrawItem& item = current_.items[i];
        if (!item.bounds.intersects(clip)) continue;
        if (itemLayered(item)) {
            const double alpha = itemKey(item, scratchKey_);
            // Compositing with an opacity rounds once more than painting does; one such
            // layer over a pixel keeps it within a level of the painted one, two might not.
            const bool fading = alpha < 1;
            const bool overFaded = fading && std::any_of(faded.begin(), faded.end(),
                                                         [&](const PixelRect& r) { return r.intersects(item.bounds); });
            const Layer* layer = overFaded ? nullptr : layers_.use(scratchKey_, frame_);
            if (layer) {
                composite(painter, *layer, alpha);
                if (fading) faded.push_back(item.bounds);
                ++stats_.layersComposited;
                continue;
            }
        }
        items.paint(painter, item, current_.chainOf(item));
        ++stats_.itemsPainted;
    }
}

}  // namespace render
