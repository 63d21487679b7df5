// Which shapes the renderer keeps as layers, and making them in spare time. Worth a layer are
// runs of several shapes over a large area (a backdrop, a picture of many parts) and shapes
// with a radial gradient, which cost tens of times a flat fill per pixel. A layer is made only
// for what stayed the same from one frame to the next, so what moves every frame never fills
// the cache.
#include "render/frame_renderer.h"
#include "render/item_painter.h"

namespace render {

namespace {

// Target pixels below which drawing costs too little to be worth keeping.
constexpr long kRunLayerArea = 16384;
constexpr long kItemLayerArea = 4096;
// Rows made between two looks at the clock.
constexpr int kBandRows = 32;
// A layer not shown for this many frames is given back (about a second at the course's rate).
constexpr std::uint64_t kForgetFrames = 24;

bool radial(const stage::Primitive& primitive) {
    return primitive.fill.kind == stage::Paint::Kind::Radial ||
           (primitive.stroke.kind == stage::Paint::Kind::Radial && primitive.strokeWidth > 0);
}

void setMatrix(LayerKey& key, const Matrix& m) { key.matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

}  // namespace

bool FrameRenderer::runLayered(const ItemRun& run) const {
    return options_.layers && run.count >= 2 && current_.items[run.first].kind == DrawItem::Kind::Shape &&
           run.bounds.area() >= kRunLayerArea;
}

bool FrameRenderer::itemLayered(const DrawItem& item) const {
    return options_.layers && item.kind == DrawItem::Kind::Shape && radial(*item.primitive) &&
           item.bounds.area() >= kItemLayerArea;
}

// A run under nothing but opacity is kept at full opacity and composited with it, as one
// picture fading (its shapes do not show through one another where they overlap): one layer
// serves every step of a fade. Returns the opacity to composite with.
double FrameRenderer::runKey(const ItemRun& run, LayerKey& key) const {
    const DrawItem& first = current_.items[run.first];
    const ColorChain chain = current_.chainOf(first);
    key.first = first.primitive;
    key.count = run.count;
    setMatrix(key, first.matrix);
    if (chain.opacityOnly()) {
        key.levels.clear();
        return chain.opacity();
    }
    key.levels.assign(chain.begin(), chain.end());
    return 1;
}

// A shape under nothing but opacity is kept at full opacity and composited with it, so one
// layer serves every step of a fade. Returns the opacity to composite with.
double FrameRenderer::itemKey(const DrawItem& item, LayerKey& key) const {
    const ColorChain chain = current_.chainOf(item);
    key.first = item.primitive;
    key.count = 1;
    setMatrix(key, item.matrix);
    if (chain.opacityOnly()) {
        key.levels.clear();
        return chain.opacity();
    }
    key.levels.assign(chain.begin(), chain.end());
    return 1;
}

// Marks the layers this frame shows as in use, and lists the ones still to make.
void FrameRenderer::noteLayers() {
    wanted_.clear();
    nextWanted_ = 0;
    if (!options_.layers) return;
    if (frame_ > kForgetFrames) layers_.dropUnusedSince(frame_ - kForgetFrames);
    const auto consider = [this](const LayerKey& key, const PixelRect& bounds, bool still) {
        if (Layer* layer = layers_.find(key)) {
            layer->lastUsed = frame_;
            if (making_ && *making_ == key) wanted_.push_back({key, bounds});
        } else if (still) {
            wanted_.push_back({key, bounds});
        }
    };
    // What lies wholly hidden under a cover of the whole target (the main screen under the
    // intro's card) keeps and gets layers after what is shown, in the room that is left: it
    // counts as used a frame ago, so a layer for what shows may take its place.
    const int cover = firstRunUnder({0, 0, lastWidth_, lastHeight_});
    for (const ItemRun& run : current_.runs) {
        const bool hidden = int(&run - current_.runs.data()) < cover;
        if (hidden) {
            if (runLayered(run)) {
                runKey(run, scratchKey_);
                Layer* layer = layers_.find(scratchKey_);
                if (layer) layer->lastUsed = frame_ - 1;
                if ((!layer && run.still) || (layer && making_ && *making_ == scratchKey_))
                    hiddenWanted_.push_back({scratchKey_, run.bounds, true});
            }
            continue;
        }
        if (runLayered(run)) {
            runKey(run, scratchKey_);
            consider(scratchKey_, run.bounds, run.still);
        }
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            const DrawItem& item = current_.items[i];
            if (!itemLayered(item)) continue;
            itemKey(item, scratchKey_);
            consider(scratchKey_, item.bounds, item.still);
        }
    }
    wanted_.insert(wanted_.end(), hiddenWanted_.begin(), hiddenWanted_.end());
    hiddenWanted_.clear();
    // A layer half made for something no longer shown is not finished.
    if (making_) {
        const bool stillWanted = std::any_of(wanted_.begin(), wanted_.end(), [this](const Wanted& w) { return w.key == *making_; });
        if (!stillWanted) {
            layers_.drop(*making_);
            making_.reset();
        }
    }
}

bool FrameRenderer::prepare(Clock::time_point deadline) {
    const bool settledBefore = !groupsSettled_.empty();
    if (Clock::now() < deadline) repaintStaleBase();
    const bool groupsLeft = prepareGroups(deadline);
    while (Clock::now() < deadline) {
        if (!making_) {
            while (nextWanted_ < wanted_.size() && layers_.holds(wanted_[nextWanted_].key)) ++nextWanted_;
            if (nextWanted_ == wanted_.size()) break;
            const Wanted& next = wanted_[nextWanted_++];
            // What is hidden takes only room that is free.
            Layer* started = layers_.start(next.key, next.bounds, next.hidden ? 0 : frame_);
            if (!started) continue;  // no room under the bound
            started->lastUsed = frame_ - (next.hidden ? 1 : 0);
            started->surface = device_.createSurface(next.bounds.w, next.bounds.h);
            if (!started->surface) {
                layers_.drop(next.key);
                continue;
            }
            making_ = next.key;
        }
        Layer* layer = layers_.find(*making_);
        if (!layer) {
            making_.reset();
            continue;
        }
        makeBand(*layer, *making_);
        if (layer->complete()) making_.reset();
    }
    // The base is made last: it paints its runs through the layers made before it.
    while (nextBase_.surface && Clock::now() < deadline) makeBaseBand();
    while (base_.growing() && Clock::now() < deadline) growBaseBand();
    // An exact picture that took over now asks for a draw to show it (stale() says so too).
    return groupsLeft || (!settledBefore && !groupsSettled_.empty()) || making_.has_value() ||
           nextWanted_ < wanted_.size() || nextBase_.surface || base_.growing() ||
           !base_.stale.empty();
}

// Paints the next band of rows of the layer: the key's shapes, moved by the layer's place on
// the target so that every pixel lands where it would on the target itself.
void FrameRenderer::makeBand(Layer& layer, const LayerKey& key) {
    const int rows = std::min(kBandRows, layer.bounds.h - layer.rowsDone);
    const std::unique_ptr<Painter> painter = device_.paintOn(*layer.surface);
    painter->rectangle(0, layer.rowsDone, layer.bounds.w, rows);
    painter->clip();
    painter->newPath();
    const ColorChain chain(key.levels.data(), key.levels.size());
    ItemPainter items(outlines_, texts_, bitmaps_);
    DrawItem item;
    item.kind = DrawItem::Kind::Shape;
    item.matrix = {key.matrix[0], key.matrix[1], key.matrix[2], key.matrix[3], key.matrix[4] - layer.bounds.x,
                   key.matrix[5] - layer.bounds.y};
    for (std::uint32_t i = 0; i < key.count; ++i) {
        item.primitive = key.first + i;
        items.paint(*painter, item, chain);
    }
    painter->flush();
    layer.rowsDone += rows;
}

}  // namespace render
