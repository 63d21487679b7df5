// Repainting the damaged rectangles. Each rectangle starts at the topmost item that hides it
// wholly under opaque paint, or at the background when none does. Since the rectangles never
// overlap, every pixel is painted in exactly one pass.
#include <algorithm>

#include "render/item_painter.h"
#include "render/renderer.h"

namespace render {

namespace {

bool inside(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Columns painted left of a rectangle on the scratch surface and thrown away.
constexpr int kClipMargin = 2;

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
    faded_.clear();
    const PixelRect whole{0, 0, lastWidth_, lastHeight_};
    Owned<cairo_t> onTarget(cairo_create(target));
    for (const PixelRect& rect : region_.rects()) {
        // Cairo's scan converter folds the coverage of whatever lies left of a clip into the
        // clip's first column, so an edge crossing that column would come out otherwise than
        // in a whole drawing. A rectangle that does not start at the target's left edge is
        // painted on a scratch surface under a clip that reaches a little further left, and
        // only the rectangle itself is copied over.
        if (rect.x == 0) {
            paintRect(onTarget.get(), rect);
            continue;
        }
        if (!scratch_) scratch_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, whole.w, whole.h));
        Owned<cairo_t> onScratch(cairo_create(scratch_.get()));
        paintRect(onScratch.get(), intersect({rect.x - kClipMargin, rect.y, rect.w + kClipMargin, rect.h}, whole));
        cairo_surface_flush(scratch_.get());
        cairo_t* cr = onTarget.get();
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);  // a rectangle painted before left an item's matrix here
        cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, scratch_.get(), 0, 0);
        cairo_paint(cr);
    }
    cairo_surface_flush(target);
}

// Paints everything that shows in `rect`, from the first item that does not lie hidden under
// another, under a clip of that rectangle alone: cairo (1.16) lets an antialiased fill reach a
// pixel past the edge of a clip made of several rectangles.
void Renderer::paintRect(cairo_t* cr, const PixelRect& rect) {
    int start = firstRunUnder(rect);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
    cairo_clip(cr);
    if (baseUsable() && start < int(base_.runs)) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, base_.surface.get(), 0, 0);
        cairo_paint(cr);
        start = int(base_.runs);
        ++stats_.fromBase;
    } else if (start < 0) {
        const stage::Rgba& bg = options_.background;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0, bg.a / 255.0);
        cairo_paint(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (std::size_t r = std::size_t(std::max(start, 0)); r < current_.runs.size(); ++r)
        if (current_.runs[r].bounds.intersects(rect)) paintRun(cr, current_.runs[r], rect, faded_);
}

void Renderer::paintRun(cairo_t* cr, const ItemRun& run, const PixelRect& clip, std::vector<PixelRect>& faded) {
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
                composite(cr, *layer, alpha);
                if (fading) faded.push_back(item.bounds);
                ++stats_.layersComposited;
                continue;
            }
        }
        painter.paint(cr, item, current_.chainOf(item));
        ++stats_.itemsPainted;
    }
}

}  // namespace render
