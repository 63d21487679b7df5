// Repainting the damaged rectangles. Each rectangle starts at the topmost item that hides it
// wholly under opaque paint, or at the background when none does; rectangles that start at
// the same item are painted in one pass under one clip. Since the rectangles never overlap,
// every pixel is painted in exactly one pass.
#include <algorithm>
#include <numeric>

#include "render/item_painter.h"
#include "render/renderer.h"

namespace render {

namespace {

bool inside(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void composite(cairo_t* cr, const Layer& layer, double alpha) {
    const PixelRect& at = layer.bounds;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.surface.get(), at.x, at.y);
    cairo_rectangle(cr, at.x, at.y, at.w, at.h);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace

// The run of the topmost item that covers `rect` opaquely, or -1.
int Renderer::firstRunUnder(const PixelRect& rect) const {
    for (auto item = current_.items.rbegin(); item != current_.items.rend(); ++item)
        if (inside(item->cover, rect)) return static_cast<int>(item->run);
    return -1;
}

void Renderer::paint(cairo_surface_t* target) {
    const std::vector<PixelRect>& rects = region_.rects();
    starts_.resize(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) starts_[i] = firstRunUnder(rects[i]);
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return starts_[a] < starts_[b]; });

    Owned<cairo_t> owned(cairo_create(target));
    cairo_t* cr = owned.get();
    const stage::Rgba& bg = options_.background;
    for (std::size_t from = 0; from < order.size();) {
        const int start = starts_[order[from]];
        std::size_t to = from;
        while (to < order.size() && starts_[order[to]] == start) ++to;
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);
        for (std::size_t i = from; i < to; ++i) {
            const PixelRect& r = rects[order[i]];
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        }
        cairo_clip(cr);
        if (start < 0) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0, bg.a / 255.0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        for (std::size_t r = std::size_t(std::max(start, 0)); r < current_.runs.size(); ++r) {
            const ItemRun& run = current_.runs[r];
            const bool reached = std::any_of(order.begin() + std::ptrdiff_t(from), order.begin() + std::ptrdiff_t(to),
                                             [&](std::size_t i) { return rects[i].intersects(run.bounds); });
            if (reached) paintRun(cr, run);
        }
        from = to;
    }
    cairo_surface_flush(target);
}

void Renderer::paintRun(cairo_t* cr, const ItemRun& run) {
    if (runLayered(run)) {
        runKey(run, scratchKey_);
        if (const Layer* layer = layers_.use(scratchKey_, frame_)) {
            composite(cr, *layer, 1);
            ++stats_.layersComposited;
            return;
        }
    }
    ItemPainter painter(outlines_, texts_, bitmaps_);
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
        const DrawItem& item = current_.items[i];
        if (itemLayered(item)) {
            const double alpha = itemKey(item, scratchKey_);
            if (const Layer* layer = layers_.use(scratchKey_, frame_)) {
                composite(cr, *layer, alpha);
                ++stats_.layersComposited;
                continue;
            }
        }
        painter.paint(cr, item, current_.chainOf(item));
        ++stats_.itemsPainted;
    }
}

}  // namespace render
