// Clips that slide, scale or fade whole: a live clip whose placement has keyframes (a panel,
// the intro's badges), or a drawing placed so, is drawn once into a picture of its own at full opacity, in spare time,
// and while nothing inside it changes it is composited from that picture, moved, scaled and
// faded as pixels, instead of being painted shape by shape at every step.
//
// What it gives up against painting every shape, and why it is worth it:
// - A picture moved by a whole-pixel offset is copied exactly; an offset with a fraction of a
//   pixel is rounded to whole pixels, so the group stands at most half a pixel from its place.
// - A picture scaled is resampled: its edges are softer by up to a pixel.
// - A fading group is composited with one opacity (group opacity): where its own shapes overlap,
//   the lower ones no longer show through the upper ones, as a picture fading would look.
// Once the group stands still where its picture was not drawn for, an exact picture for where
// it rests is made in spare time and takes over, so a group at rest shows exactly the pixels
// of painting it.
#include <algorithm>
#include <cmath>

#include "render/frame_renderer.h"
#include "render/item_painter.h"

namespace render {

namespace {

// Groups smaller than this on the target cost too little to paint to be worth a picture.
constexpr long kGroupArea = 16384;
// A group at rest gets a picture ahead of its moving only when it covers at least this share of
// the target (a panel, whose first closing frame would otherwise paint it all).
constexpr double kRestingShare = 0.125;
// The pictures of groups hold at most this many screens' worth of pixels: one, the largest
// panel's (at two, the peak at 2400x1080 rose past 100 MB for no frame measurably sooner).
constexpr double kGroupScreens = 1;
constexpr int kGroupBandRows = 32;
// Matrices this close give the same pixels.
constexpr double kSameMatrix = 1e-6;

bool near(const Matrix& a, const Matrix& b) {
    return std::abs(a.xx - b.xx) < kSameMatrix && std::abs(a.yx - b.yx) < kSameMatrix &&
           std::abs(a.xy - b.xy) < kSameMatrix && std::abs(a.yy - b.yy) < kSameMatrix &&
           std::abs(a.x0 - b.x0) < kSameMatrix && std::abs(a.y0 - b.y0) < kSameMatrix;
}

bool translationOnly(const Matrix& m) {
    return std::abs(m.xx - 1) < kSameMatrix && std::abs(m.yy - 1) < kSameMatrix && std::abs(m.xy) < kSameMatrix &&
           std::abs(m.yx) < kSameMatrix;
}

// The matrix from target pixels of a group standing at `from` to those of it standing at `to`.
bool between(const Matrix& from, const Matrix& to, Matrix& out) {
    Matrix inverse = from;
    if (!inverse.invert()) return false;
    out = Matrix::product(inverse, to);
    return true;
}

// The target pixels that `rect` reaches under `m`, rounded out.
PixelRect transformed(const PixelRect& rect, const Matrix& m) {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const auto& [cx, cy] : {std::pair{rect.x, rect.y}, std::pair{rect.x + rect.w, rect.y},
                                 std::pair{rect.x, rect.y + rect.h}, std::pair{rect.x + rect.w, rect.y + rect.h}}) {
        double x = cx, y = cy;
        m.apply(x, y);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    // A resampled edge may reach into the pixel beyond.
    const int x0 = int(std::floor(left)) - 1, y0 = int(std::floor(top)) - 1;
    return {x0, y0, int(std::ceil(right)) + 1 - x0, int(std::ceil(bottom)) + 1 - y0};
}

// The opacity of the levels from the group's own outwards, or -1 when they change colours.
double outerOpacity(const DisplayList& list, const ClipGroup& group) {
    if (group.firstItem == group.endItem) return -1;
    const DrawItem& first = list.items[group.firstItem];
    const std::uint32_t inner = first.colorCount - group.outerLevels;
    const ColorChain outer(list.colors.data() + first.colorFirst + inner, group.outerLevels);
    return outer.opacityOnly() ? outer.opacity() : -1;
}

}  // namespace

const ClipGroup* FrameRenderer::groupOf(const GroupId& id) const {
    for (const ClipGroup& group : current_.groups)
        if (group.clip == id) return &group;
    return nullptr;
}

std::size_t FrameRenderer::groupBytes() const {
    std::size_t bytes = 0;
    for (const GroupLayer& layer : groupLayers_)
        for (const GroupPicture* picture : {&layer.shown, &layer.next})
            if (picture->surface)
                bytes += std::size_t(picture->surface->width()) * std::size_t(picture->surface->height()) * 4;
    return bytes;
}

// Whether the group draws, in its own coordinates, just what it drew in the frame before:
// the same items in the same order, looking the same, under the same levels inside it, with
// only opacity from its own level outwards. `changed` tells whether it moved or faded.
bool FrameRenderer::keptInside(const ClipGroup& before, const ClipGroup& now, bool& changed) const {
    if (before.endItem - before.firstItem != now.endItem - now.firstItem || now.firstItem == now.endItem) return false;
    const double opacityBefore = outerOpacity(previous_, before), opacityNow = outerOpacity(current_, now);
    if (opacityBefore < 0 || opacityNow < 0) return false;
    Matrix moved;
    if (!between(before.matrix, now.matrix, moved)) return false;
    changed = !(before.matrix == now.matrix) || opacityBefore != opacityNow;
    for (std::uint32_t k = 0; k < now.endItem - now.firstItem; ++k) {
        const std::uint32_t was = before.firstItem + k, is = now.firstItem + k;
        if (damageFinder_.matchOf(was) != is) return false;
        const DrawItem& a = previous_.items[was];
        const DrawItem& b = current_.items[is];
        if (a.kind != b.kind || a.primitive != b.primitive || a.symbol != b.symbol || a.sliderValue != b.sliderValue ||
            a.textLook != b.textLook || a.caret != b.caret || !(a.highlight == b.highlight) ||
            a.wordMarks != b.wordMarks)
            return false;
        if (!near(Matrix::product(a.matrix, moved), b.matrix)) return false;
        const std::uint32_t innerA = a.colorCount - before.outerLevels, innerB = b.colorCount - now.outerLevels;
        if (innerA != innerB || !std::equal(previous_.colors.begin() + a.colorFirst,
                                            previous_.colors.begin() + a.colorFirst + innerA,
                                            current_.colors.begin() + b.colorFirst))
            return false;
    }
    return true;
}

// Readies `picture` to be made for the group standing at `made`: false when the group would
// not lie on the target there, is too small to be worth it or would not fit under the bound.
bool FrameRenderer::startPicture(GroupPicture& picture, const ClipGroup& group, const Matrix& made,
                                 const PixelRect& target, bool resting) {
    Matrix toMade;
    if (!between(group.matrix, made, toMade)) return false;
    ItemPainter items(outlines_, texts_, bitmaps_);
    const PixelRect everywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    PixelRect bounds;
    for (std::uint32_t i = group.firstItem; i < group.endItem; ++i) {
        DrawItem item = current_.items[i];
        item.matrix = Matrix::product(item.matrix, toMade);
        bounds = unite(bounds, items.bounds(item, everywhere));
    }
    // Cut at the target's edge, it serves only where it was drawn for: it fades but cannot move.
    const bool cut = !(intersect(bounds, target) == bounds);
    bounds = intersect(bounds, target);
    if (bounds.empty() || bounds.area() < kGroupArea) return false;
    if (resting && double(bounds.area()) < kRestingShare * double(target.area())) return false;
    const double screen = 4.0 * double(target.w) * double(target.h);
    if (double(groupBytes()) + 4.0 * double(bounds.area()) > kGroupScreens * screen) return false;
    picture = {};
    picture.made = made;
    picture.bounds = bounds;
    picture.cut = cut;
    return true;
}

// Decides, after the damage is found, which groups this draw composites from their pictures,
// which pictures to make or drop, and adds where composited groups were and now are.
void FrameRenderer::composeGroups(const PixelRect& target) {
    composited_.clear();
    compositedAtRun_.assign(current_.runs.size(), -1);
    for (GroupLayer& layer : groupLayers_) layer.seen = false;
    lowestMovable_ = UINT32_MAX;
    if (!options_.layers) {
        groupLayers_.clear();
        findFading();
        return;
    }
    std::uint32_t insideUntil = 0;  // groups nested in a composited one go with it
    // What lies wholly hidden under a cover of the whole target is not worth a picture.
    const int cover = firstRunUnder(target);
    for (const ClipGroup& group : current_.groups) {
        if (group.firstItem < insideUntil) continue;
        const bool hidden = int(group.endRun) <= cover;
        const auto found = std::find_if(groupLayers_.begin(), groupLayers_.end(),
                                        [&](const GroupLayer& layer) { return layer.clip == group.clip; });
        const ClipGroup* before = nullptr;
        for (const ClipGroup& earlier : previous_.groups)
            if (earlier.clip == group.clip) before = &earlier;
        bool changed = false;
        const bool kept = before && keptInside(*before, group, changed);
        if (found == groupLayers_.end()) {
            // A picture is made, upright where the group stands, for a group that stayed as it
            // was inside, or that arrives wholly transparent (it is about to fade in; painting
            // its first visible step whole would cost what the picture saves).
            GroupLayer layer;
            layer.clip = group.clip;
            layer.seen = true;
            const bool started = !hidden && (kept || (!before && outerOpacity(current_, group) == 0)) &&
                                 outerOpacity(current_, group) >= 0 &&
                                 startPicture(layer.next, group, group.upright, target, kept && !changed);
            // One at rest that gets none is not looked at again until it moves.
            layer.atRest = !started && kept && !changed;
            if (started || layer.atRest) groupLayers_.push_back(std::move(layer));
            continue;
        }
        GroupLayer& layer = *found;
        layer.seen = true;
        if (!kept || hidden) {
            region_.add(layer.footprint);
            layer.shown = {};
            layer.next = {};
            layer.footprint = {};
            continue;
        }
        // A group given back to painting at rest stays so until it moves again.
        if (layer.atRest && !changed) continue;
        layer.atRest = false;
        if (!layer.shown.complete()) {
            if (layer.next.bounds.empty()) startPicture(layer.next, group, group.upright, target, !changed);
            continue;
        }
        Composited composite;
        composite.clip = group.clip;
        composite.endRun = group.endRun;
        composite.alpha = outerOpacity(current_, group);
        if (!between(layer.shown.made, group.matrix, composite.transform)) continue;
        const bool exact = near(composite.transform, Matrix{});
        // Moved, a picture cut at the edge would show its cut: the group is painted meanwhile.
        if (layer.shown.cut && !exact) {
            region_.add(layer.footprint);
            layer.shown = {};
            layer.footprint = {};
            if (layer.next.bounds.empty()) startPicture(layer.next, group, group.matrix, target, !changed);
            continue;
        }
        if (translationOnly(composite.transform)) {
            composite.transform = Matrix::translation(std::round(composite.transform.x0),
                                                      std::round(composite.transform.y0));
        }
        // At rest where its picture was not drawn for: an exact one is made for where it stands.
        // One that cannot be made gives the group back to painting, which is exact.
        if (!changed && !exact && layer.next.bounds.empty() &&
            !startPicture(layer.next, group, group.matrix, target, false)) {
            region_.add(layer.footprint);
            layer.shown = {};
            layer.footprint = {};
            layer.atRest = true;
            continue;
        }
        composite.footprint = composite.alpha > 0
                                  ? intersect(transformed(layer.shown.bounds, composite.transform), target)
                                  : PixelRect{};
        // A still group the screen already shows needs no drawing to be shown from its picture.
        if (changed || (!layer.footprint.empty() && !(composite.footprint == layer.footprint))) {
            region_.add(layer.footprint);
            region_.add(composite.footprint);
        }
        layer.footprint = composite.footprint;
        insideUntil = group.endItem;
        // Its items show only through the picture: none of them hides what lies below it.
        for (std::uint32_t i = group.firstItem; i < group.endItem; ++i) current_.items[i].cover = {};
        compositedAtRun_[group.firstRun] = static_cast<int>(composited_.size());
        composited_.push_back(composite);
    }
    // A group no longer shown takes its pictures with it; where it was shown is drawn again.
    for (auto layer = groupLayers_.begin(); layer != groupLayers_.end();) {
        if (layer->seen) {
            ++layer;
            continue;
        }
        region_.add(layer->footprint);
        layer = groupLayers_.erase(layer);
    }
    // The base stops under the first large group, shown or pictured (one arriving transparent
    // shows nothing yet): it is animated, so bound to move, and a base holding it would be
    // dropped on its first step.
    lowestMovable_ = UINT32_MAX;
    const double large = kRestingShare * double(target.area());
    for (const ClipGroup& group : current_.groups) {
        PixelRect area;
        for (std::uint32_t i = group.firstItem; i < group.endItem; ++i) area = unite(area, current_.items[i].bounds);
        if (double(area.area()) >= large) {
            lowestMovable_ = std::min(lowestMovable_, group.firstRun);
            break;
        }
    }
    for (const GroupLayer& layer : groupLayers_) {
        const ClipGroup* group = groupOf(layer.clip);
        if (group && double(std::max(layer.shown.bounds.area(), layer.next.bounds.area())) >= large)
            lowestMovable_ = std::min(lowestMovable_, group->firstRun);
    }
    // Pictures may have moved in the vector: point at them once it stands.
    for (Composited& composite : composited_)
        for (const GroupLayer& layer : groupLayers_)
            if (layer.clip == composite.clip) composite.picture = &layer.shown;
    stats_.groupsComposited = static_cast<int>(composited_.size());
    findFading();
}

// The groups faded as one that are not composited from a picture: they are painted apart and
// blended, so they look the same either way.
void FrameRenderer::findFading() {
    fading_.clear();
    fadingAtRun_.assign(current_.runs.size(), -1);
    std::uint32_t insideUntil = 0;
    for (const ClipGroup& group : current_.groups) {
        if (group.firstItem < insideUntil) continue;
        const int composited = group.firstRun < compositedAtRun_.size() ? compositedAtRun_[group.firstRun] : -1;
        if (composited >= 0 && composited_[std::size_t(composited)].clip == group.clip) {
            insideUntil = group.endItem;
            continue;
        }
        const double alpha = outerOpacity(current_, group);
        // A group inside it composited at its first run is left to fade alone.
        if (group.endItem - group.firstItem < 2 || alpha < 0 || alpha >= 1 || composited >= 0) continue;
        insideUntil = group.endItem;
        fadingAtRun_[group.firstRun] = static_cast<int>(fading_.size());
        fading_.push_back({group.firstItem, group.endItem, group.endRun, group.outerLevels, alpha});
    }
}

void FrameRenderer::compositeGroup(Painter& painter, const Composited& group) {
    if (group.alpha <= 0) return;
    ++stats_.layersComposited;
    painter.save();
    painter.setMatrix(group.transform);
    painter.drawSurface(*group.picture->surface, group.picture->bounds.x, group.picture->bounds.y, group.alpha);
    painter.restore();
}

// Paints the next band of rows of the group's picture being made: its items at full opacity,
// under the levels inside the group, placed as they lie on the target for the picture's matrix.
void FrameRenderer::makeGroupBand(GroupLayer& layer) {
    GroupPicture& picture = layer.next;
    const ClipGroup* group = groupOf(layer.clip);
    Matrix toMade;
    if (!group || !between(group->matrix, picture.made, toMade)) {
        picture = {};
        return;
    }
    const Matrix onPicture =
        Matrix::product(toMade, Matrix::translation(-double(picture.bounds.x), -double(picture.bounds.y)));
    const int rows = std::min(kGroupBandRows, picture.bounds.h - picture.rowsDone);
    const std::unique_ptr<Painter> painter = device_.paintOn(*picture.surface);
    painter->save();
    painter->rectangle(0, picture.rowsDone, picture.bounds.w, rows);
    painter->clip();
    painter->newPath();
    ItemPainter items(outlines_, texts_, bitmaps_);
    for (std::uint32_t i = group->firstItem; i < group->endItem; ++i) {
        DrawItem item = current_.items[i];
        item.matrix = Matrix::product(item.matrix, onPicture);
        const ColorChain inner(current_.colors.data() + item.colorFirst, item.colorCount - group->outerLevels);
        items.paint(*painter, item, inner);
    }
    painter->restore();
    painter->flush();
    picture.rowsDone += rows;
    if (!picture.complete()) return;
    // The first picture serves at once; an exact one takes over where the group is shown.
    if (layer.shown.complete()) groupsSettled_.add(layer.footprint);
    layer.shown = std::move(picture);
    picture = {};
}

bool FrameRenderer::prepareGroups(Clock::time_point deadline) {
    bool left = false;
    for (GroupLayer& layer : groupLayers_) {
        GroupPicture& picture = layer.next;
        if (picture.bounds.empty()) continue;
        if (Clock::now() >= deadline) return true;
        if (!picture.surface && !(picture.surface = device_.createSurface(picture.bounds.w, picture.bounds.h))) {
            picture = {};
            continue;
        }
        while (!picture.complete() && !picture.bounds.empty() && Clock::now() < deadline) makeGroupBand(layer);
        left = left || !layer.next.bounds.empty();
    }
    return left;
}

}  // namespace render
