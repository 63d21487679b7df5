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
    paintRuns(painter, std::uint32_t(std::max(start, 0)), std::uint32_t(current_.runs.size()), rect, faded_, true);
    painter.restore();
}

// Paints the runs from `from` up to `to` that reach `clip`. A group composited from its
// picture (when `composite`) stands for all of its runs, and so does a group fading as one; a
// start inside one (below a base that holds part of it) paints the rest of its runs instead.
void FrameRenderer::paintRuns(Painter& painter, std::uint32_t from, std::uint32_t to, const PixelRect& clip,
                              std::vector<PixelRect>& faded, bool composite) {
    for (std::uint32_t r = from; r < to; ++r) {
        const int composited = composite && r < compositedAtRun_.size() ? compositedAtRun_[r] : -1;
        if (composited >= 0 && composited_[std::size_t(composited)].endRun <= to) {
            const Composited& group = composited_[std::size_t(composited)];
            if (group.footprint.intersects(clip)) compositeGroup(painter, group);
            r = group.endRun - 1;
            continue;
        }
        const int fading = r < fadingAtRun_.size() ? fadingAtRun_[r] : -1;
        if (fading >= 0 && fading_[std::size_t(fading)].endRun <= to) {
            const Fading& group = fading_[std::size_t(fading)];
            paintFaded(painter, group.firstItem, group.endItem, group.outerLevels, group.alpha, clip);
            r = group.endRun - 1;
            continue;
        }
        if (current_.runs[r].bounds.intersects(clip)) paintRun(painter, current_.runs[r], clip, faded);
    }
}

// Paints items at full opacity on a surface of their own, under the levels inside the
// `outerLevels` that fade them, and blends that over with `alpha`: a group or a run fading as
// one picture, just as it does when composited from a layer.
void FrameRenderer::paintFaded(Painter& painter, std::uint32_t first, std::uint32_t end, std::uint32_t outerLevels,
                               double alpha, const PixelRect& clip) {
    PixelRect area;
    for (std::uint32_t i = first; i < end; ++i) area = unite(area, current_.items[i].bounds);
    area = intersect(area, clip);
    if (area.empty() || alpha <= 0) return;
    // A little to the left, as for the scratch surface: the first column comes out as in a whole drawing.
    const int left = std::max(0, area.x - kClipMargin);
    area = {left, area.y, area.x + area.w - left, area.h};
    // One surface of the target's size serves every such group of a frame, kept while fades go on.
    if (!apart_) apart_ = device_.createSurface(drawing_.w, drawing_.h);
    ItemPainter items(outlines_, texts_, bitmaps_);
    if (!apart_ || apart_->width() < area.x + area.w || apart_->height() < area.y + area.h) {
        for (std::uint32_t i = first; i < end; ++i)
            if (current_.items[i].bounds.intersects(clip))
                items.paint(painter, current_.items[i], current_.chainOf(current_.items[i]));
        return;
    }
    apartUsed_ = true;
    {
        const std::unique_ptr<Painter> on = device_.paintOn(*apart_);
        on->save();
        clipTo(*on, area);
        on->fillClip(PaintColor{0, 0, 0, 0});
        for (std::uint32_t i = first; i < end; ++i) {
            const DrawItem& item = current_.items[i];
            if (!item.bounds.intersects(area)) continue;
            items.paint(*on, item, ColorChain(current_.colors.data() + item.colorFirst, item.colorCount - outerLevels));
            ++stats_.itemsPainted;
        }
        on->restore();
        on->flush();
    }
    painter.save();
    clipTo(painter, intersect(area, clip));
    painter.drawSurface(*apart_, 0, 0, alpha);
    painter.restore();
}

void FrameRenderer::paintRun(Painter& painter, const ItemRun& run, const PixelRect& clip,
                             std::vector<PixelRect>& faded) {
    if (runLayered(run)) {
        const double alpha = runKey(run, scratchKey_);
        if (const Layer* layer = layers_.use(scratchKey_, frame_)) {
            composite(painter, *layer, alpha);
            ++stats_.layersComposited;
            return;
        }
    }
    // Shapes of one drawing fade as one picture, as from their layer.
    if (run.count >= 2 && current_.items[run.first].kind == DrawItem::Kind::Shape) {
        const ColorChain chain = current_.chainOf(current_.items[run.first]);
        if (!chain.empty() && chain.opacityOnly() && chain.opacity() < 1) {
            const auto levels = static_cast<std::uint32_t>(current_.items[run.first].colorCount);
            paintFaded(painter, run.first, run.first + run.count, levels, chain.opacity(), clip);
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
