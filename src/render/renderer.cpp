// One draw: flatten the stage, compare with the last frame, and repaint the changed pixels
// (background first, then every item that reaches them, back to front).
#include "render/renderer.h"

#include <algorithm>
#include <utility>

#include "render/damage.h"
#include "render/item_painter.h"

namespace render {

namespace {

// Above this share of the target, one full repaint costs less than clipping to the pieces.
constexpr double kFullRepaintShare = 0.6;

// The caret stands at the start of a character, at most at the end of the text.
std::size_t caretIndex(const std::string& text, std::size_t caret) {
    // UTF-8 continuation bytes have the top bits 10, so the loop steps back over them to the lead
    // byte. In "aé", three bytes long, a caret at 2 moves to 1, while one at 3 stays at the end.
    caret = std::min(caret, text.size());
    while (caret > 0 && caret < text.size() && (static_cast<unsigned char>(text[caret]) & 0xC0) == 0x80) --caret;
    return caret;
}

}  // namespace

Renderer::Renderer(double stageWidth, double stageHeight, RenderOptions options)
    : stageWidth_(stageWidth), stageHeight_(stageHeight), options_(options) {}

Renderer::Renderer(const content::Package& package, RenderOptions options)
    : Renderer(package.stageWidth, package.stageHeight, options) {}

// Setting the same field and caret again returns early, so it causes no repaint. The caret is kept
// as given and fitted to the text when a frame is built, since the text may change in between.
void Renderer::setFocus(std::optional<stage::ClipId> field, std::size_t caret) {
    if (focus_ == field && caret_ == caret) return;
    focus_ = field;
    caret_ = caret;
    focusChanged();
}

void Renderer::setCaretShown(bool shown) {
    if (caretShown_ == shown) return;
    caretShown_ = shown;
    focusChanged();
}

// Covers the stage, focus and invalidation; draw() checks separately for a change of target or
// size.
bool Renderer::stale(const stage::Stage& stage) const {
    return invalidated_ || &stage != lastStage_ || stage.revision() != lastRevision_ ||
           focusRevision_ != drawnFocusRevision_;
}

// Returns the repainted pixels, empty when nothing changed. The reference is to a member that the
// next draw overwrites.
const std::vector<PixelRect>& Renderer::draw(stage::Stage& stage, cairo_surface_t* target, int width, int height) {
    damage_.clear();
    const bool newTarget = target != lastTarget_ || width != lastWidth_ || height != lastHeight_;
    if (!newTarget && !stale(stage)) return damage_;
    // In these cases the target's pixels cannot be taken to hold the last frame, so comparing
    // display lists would not be enough.
    const bool everything = newTarget || invalidated_ || &stage != lastStage_;
    const PixelRect whole{0, 0, width, height};
    // Leaves before any last-frame state is recorded, so the next draw with a real size still
    // counts as a new target.
    if (whole.empty()) return damage_;

    const Viewport view = viewport(width, height);
    cairo_matrix_t stageToTarget;
    cairo_matrix_init_scale(&stageToTarget, view.scaleX(), view.scaleY());
    // The last frame's list becomes the one to compare against, and the older list is the one
    // rebuilt.
    std::swap(previous_, current_);
    buildDisplayList(stage, stageToTarget, current_);
    completeItems(stage, whole);

    if (!everything) findDamage(previous_, current_, damage_);
    long damaged = 0;
    for (const PixelRect& rect : damage_) damaged += rect.area();
    // On a 100 by 100 target, more than 6000 damaged pixels lead to a full repaint.
    const bool repaintAll = everything || damaged > kFullRepaintShare * double(whole.area());
    // The single whole rectangle serves both as the result and as the area that paint() tests
    // items against.
    if (repaintAll) damage_.assign(1, whole);
    if (!damage_.empty()) paint(target, repaintAll);
    texts_.sweep();

    // Recorded even when no pixel changed, so an unchanged stage returns early next time.
    invalidated_ = false;
    lastStage_ = &stage;
    lastRevision_ = stage.revision();
    lastTarget_ = target;
    lastWidth_ = width;
    lastHeight_ = height;
    drawnFocusRevision_ = focusRevision_;
    return damage_;
}

// Lays out the texts, notes the caret and finds where each item lands on the target.
void Renderer::completeItems(stage::Stage& stage, const PixelRect& target) {
    ItemPainter painter(outlines_, texts_, bitmaps_);
    for (DrawItem& item : current_.items) {
        if (item.kind == DrawItem::Kind::Text) {
            // The result is dereferenced unchecked, so a text item's owner must still exist on the
            // stage.
            const stage::Clip& clip = *stage.get(item.owner);
            const TextLayout& laid = texts_.layoutFor(item.owner, item.symbol->text, clip.text);
            item.textLook = laid.look;
            item.highlight = clip.highlight;
            if (caretShown_ && focus_ == item.owner) item.caret = static_cast<long>(caretIndex(clip.text, caret_));
        }
        // Comes after the text fields are filled in, so the painter measures the item as it will
        // be drawn.
        item.bounds = painter.bounds(item, target);
    }
}

void Renderer::paint(cairo_surface_t* target, bool everything) {
    Owned<cairo_t> owned(cairo_create(target));
    cairo_t* cr = owned.get();
    if (!everything) {
        for (const PixelRect& rect : damage_) cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        cairo_clip(cr);
    }
    const stage::Rgba& bg = options_.background;
    // SOURCE replaces the old pixels, alpha included; with OVER a translucent background would let
    // the last frame show through. The items need OVER again to blend.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0, bg.a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    ItemPainter painter(outlines_, texts_, bitmaps_);
    for (const DrawItem& item : current_.items) {
        // Items clear of every damaged rectangle are skipped; the rest are painted whole and the
        // clip cuts them to the damage.
        const bool reached = std::any_of(damage_.begin(), damage_.end(),
                                         [&](const PixelRect& rect) { return rect.intersects(item.bounds); });
        if (reached) painter.paint(cr, item, current_.chainOf(item));
    }
    // Completes pending cairo drawing, so the caller can read the target's pixels directly.
    cairo_surface_flush(target);
}

}  // namespace render
