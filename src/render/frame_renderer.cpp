// One draw: flatten the stage, match it with the last frame, and repaint the changed pixels
// (background first, then every item that reaches them, back to front).
#include "render/frame_renderer.h"

#include <algorithm>
#include <utility>

#include "render/item_painter.h"
#include "render/occlusion.h"

namespace render {

namespace {

// Above this share of the target, one full repaint costs less than clipping to the pieces.
constexpr double kFullRepaintShare = 0.6;

// Whether every alpha the chain can give is zero: an item under it touches no pixel. Each
// level maps alpha monotonically, so the ends of the range tell.
bool invisible(const ColorChain& chain) {
    return !chain.empty() && chain.map(Channels{0, 0, 0, 0})[3] <= 0 && chain.map(Channels{0, 0, 0, 255})[3] <= 0;
}

// The caret stands at the start of a character, at most at the end of the text.
std::size_t caretIndex(const std::string& text, std::size_t caret) {
    caret = std::min(caret, text.size());
    while (caret > 0 && caret < text.size() && (static_cast<unsigned char>(text[caret]) & 0xC0) == 0x80) --caret;
    return caret;
}

}  // namespace

FrameRenderer::FrameRenderer(PaintDevice& device, double stageWidth, double stageHeight, RenderOptions options)
    : device_(device), stageWidth_(stageWidth), stageHeight_(stageHeight), options_(options),
      texts_(device.texts()), bitmaps_(device), layers_(options.layerBytes) {}

std::size_t FrameRenderer::screenBufferBytes() const {
    std::size_t bytes = 0;
    for (const Surface* surface : {base_.surface.get(), nextBase_.surface.get(), scratch_.get(), apart_.get()})
        if (surface) bytes += std::size_t(surface->width()) * std::size_t(surface->height()) * 4;
    return bytes;
}

void FrameRenderer::setFocus(std::optional<stage::ClipId> field, std::size_t caret) {
    if (focus_ == field && caret_ == caret) return;
    focus_ = field;
    caret_ = caret;
    focusChanged();
}

void FrameRenderer::setCaretShown(bool shown) {
    if (caretShown_ == shown) return;
    caretShown_ = shown;
    focusChanged();
}

bool FrameRenderer::stale(const stage::Stage& stage) const {
    return invalidated_ || &stage != lastStage_ || stage.revision() != lastRevision_ ||
           focusRevision_ != drawnFocusRevision_ || !groupsSettled_.empty();
}

const std::vector<PixelRect>& FrameRenderer::draw(stage::Stage& stage, Surface& target, int width, int height) {
    damage_.clear();
    stats_ = {};
    const bool resized = width != lastWidth_ || height != lastHeight_;
    const bool newTarget = &target != lastTarget_ || resized;
    if (!newTarget && !stale(stage)) return damage_;
    const bool everything = newTarget || invalidated_ || &stage != lastStage_;
    const PixelRect whole{0, 0, width, height};
    if (whole.empty()) return damage_;
    // Layers hold pixels of one target size.
    if (resized) {
        layers_.clear();
        const double screen = 4.0 * double(width) * double(height);
        layers_.setBound(std::size_t(std::min(double(options_.layerBytes), options_.layerScreens * screen)));
        making_.reset();
        base_ = {};
        nextBase_ = {};
        scratch_.reset();
        apart_.reset();
        groupLayers_.clear();
        groupsSettled_.clear();
    }

    ++frame_;
    const Viewport view = viewport(width, height);
    std::swap(previous_, current_);
    buildDisplayList(stage, Matrix::scaling(view.scaleX(), view.scaleY()), current_);
    completeItems(stage, whole);

    region_.clear();
    damageFinder_.find(previous_, current_, region_, &markChanges_);
    addMarkChanges(whole);
    composeGroups(whole);
    for (const PixelRect& rect : groupsSettled_.rects()) region_.add(intersect(rect, whole));
    groupsSettled_.clear();
    checkBase();
    if (everything || double(region_.area()) > kFullRepaintShare * double(whole.area())) region_.assign(whole);
    apartUsed_ = false;
    drawing_ = whole;
    if (!region_.empty()) paint(target);
    if (!apartUsed_) apart_.reset();
    damage_ = region_.rects();
    stats_.rects = static_cast<int>(damage_.size());
    texts_.sweep();

    invalidated_ = false;
    lastStage_ = &stage;
    lastRevision_ = stage.revision();
    lastTarget_ = &target;
    lastWidth_ = width;
    lastHeight_ = height;
    noteLayers();
    noteBase();
    drawnFocusRevision_ = focusRevision_;
    return damage_;
}

// Lays out the texts, notes the caret and finds where each item lands on the target and
// where it hides what lies below it.
void FrameRenderer::completeItems(stage::Stage& stage, const PixelRect& target) {
    ItemPainter painter(outlines_, texts_, bitmaps_);
    for (DrawItem& item : current_.items) {
        if (item.kind == DrawItem::Kind::Text) {
            const stage::Clip& clip = *stage.get(item.owner);
            const LaidText& laid = texts_.layoutFor(item.owner, item.symbol->text, clip.text);
            item.textLook = laid.look;
            item.highlight = clip.highlight;
            item.wordMarks = clip.wordMarks;
            if (caretShown_ && focus_ == item.owner) item.caret = static_cast<long>(caretIndex(clip.text, caret_));
        }
        const ColorChain chain = current_.chainOf(item);
        item.bounds = invisible(chain) ? PixelRect{} : painter.bounds(item, target);
        item.cover = opaqueCover(item, chain, target);
    }
    for (ItemRun& run : current_.runs) {
        run.bounds = {};
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i)
            run.bounds = unite(run.bounds, current_.items[i].bounds);
    }
}

// A mark that moves along a sentence repaints its old and new boxes, not the whole text.
void FrameRenderer::addMarkChanges(const PixelRect& target) {
    markRects_.clear();
    if (markChanges_.empty()) return;
    ItemPainter painter(outlines_, texts_, bitmaps_);
    for (const MarkChange& change : markChanges_) {
        markScratch_.clear();
        painter.markChanges(previous_.items[change.before], current_.items[change.after], target, markScratch_);
        for (const PixelRect& rect : markScratch_) {
            markRects_.emplace_back(change.after, rect);
            region_.add(rect);
        }
    }
}

}  // namespace render
