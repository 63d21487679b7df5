// Keeping the still base through a change beneath what it serves. The base holds the bottom of
// the list up to its last item; when something there changes, arrives or leaves (the
// conversation moving on under an open panel, the word marked in a sentence), or what lay over
// it leaves (the intro's cover at the cut to the main screen), the pixels
// of the base where it changed are noted as stale and painted again before the base next
// serves, or in spare time if that comes first (what changes under a cover over the whole
// screen is repainted there, not in the frame), so the base goes on serving instead of being
// dropped and made again whole.
#include <algorithm>

#include "render/frame_renderer.h"
#include "render/paint_source.h"

namespace render {

namespace {

// Columns painted left of a rectangle on the scratch surface and thrown away (as on the target).
constexpr int kClipMargin = 2;
// Past this share of the target, what changed beneath costs more to paint twice (on the base,
// then the target's changes over it) than the base saves; it is dropped and made again.
constexpr double kRepairShare = 0.25;

}  // namespace

// Whether the base could be kept for the list as it stands now, repaired where the items it
// holds changed. It then stops either under the last of its items still on the list, holding
// what arrived among them, or under the first item that arrived, giving up those of its own
// above it: whichever leaves less of it to paint again.
bool FrameRenderer::repairBase() {
    if (!base_.surface || base_.growing()) return false;
    const std::uint32_t oldBoundary = static_cast<std::uint32_t>(base_.keys.size());
    if (oldBoundary == 0 || oldBoundary > previous_.items.size()) return false;
    const auto items = static_cast<std::uint32_t>(current_.items.size());
    std::uint32_t afterLast = 0;
    wasInBase_.assign(items, false);
    for (std::uint32_t i = 0; i < oldBoundary; ++i) {
        if (!(previous_.items[i].key == base_.keys[i])) return false;
        const std::uint32_t now = damageFinder_.matchOf(i);
        if (now == DamageFinder::kUnmatched) continue;
        wasInBase_[now] = true;
        afterLast = std::max(afterLast, now + 1);
    }
    std::uint32_t firstNew = 0;
    while (firstNew < afterLast && wasInBase_[firstNew]) ++firstNew;
    firstNew = firstNew < items ? current_.runs[current_.items[firstNew].run].first : items;

    const auto runStart = [&](std::uint32_t boundary) {
        return boundary == items || current_.runs[current_.items[boundary].run].first == boundary;
    };
    // Nor does it take in a large animated group (a panel arriving transparent): its first step
    // would drop it.
    const std::uint32_t limit = lowestMovable_ < current_.runs.size() ? current_.runs[lowestMovable_].first : items;
    std::optional<std::uint32_t> chosen;
    for (const std::uint32_t boundary : {afterLast, firstNew}) {
        if (boundary == 0 || boundary > limit || !runStart(boundary) || (chosen && *chosen == boundary)) continue;
        staleFor(boundary, oldBoundary, candidateDamage_);
        if (!chosen || candidateDamage_.area() < baseDamage_.area()) {
            chosen = boundary;
            std::swap(baseDamage_, candidateDamage_);
        }
    }
    if (!chosen) return false;
    for (const PixelRect& rect : baseDamage_.rects()) base_.stale.add(rect);
    if (double(base_.stale.area()) > kRepairShare * double(lastWidth_) * double(lastHeight_)) return false;
    base_.runs = *chosen == items ? static_cast<std::uint32_t>(current_.runs.size()) : current_.items[*chosen].run;
    base_.keys.clear();
    for (std::uint32_t i = 0; i < *chosen; ++i) base_.keys.push_back(current_.items[i].key);
    return true;
}

// Where the base, holding the first `oldBoundary` items of the frame before, differs from a
// base of the first `boundary` items of this one.
void FrameRenderer::staleFor(std::uint32_t boundary, std::uint32_t oldBoundary, DamageRegion& out) const {
    // Texts whose marks alone changed repaint only their marks' boxes.
    const auto markChanged = [this](std::uint32_t after) {
        return std::any_of(markChanges_.begin(), markChanges_.end(),
                           [after](const MarkChange& change) { return change.after == after; });
    };
    out.clear();
    for (std::uint32_t i = 0; i < oldBoundary; ++i) {
        const std::uint32_t now = damageFinder_.matchOf(i);
        if (now != DamageFinder::kUnmatched && now < boundary && (current_.items[now].still || markChanged(now)))
            continue;
        out.add(previous_.items[i].bounds);
    }
    // What comes new into the base, changed or not, is painted into it.
    for (std::uint32_t i = 0; i < boundary; ++i)
        if (!wasInBase_[i] || (!current_.items[i].still && !markChanged(i))) out.add(current_.items[i].bounds);
    for (const auto& [after, rect] : markRects_)
        if (after < boundary) out.add(rect);
}

void FrameRenderer::repaintStaleBase() {
    if (!base_.surface || base_.stale.empty()) return;
    paintOnBase(base_.stale);
    base_.stale.clear();
}

// Paints the background and the base's runs under each rectangle of the base, a rectangle
// that does not start at the left edge by way of the scratch surface, as on the target.
void FrameRenderer::paintOnBase(const DamageRegion& damage) {
    if (damage.empty()) return;
    const PixelRect whole{0, 0, lastWidth_, lastHeight_};
    const auto paintBase = [this](Painter& painter, const PixelRect& rect) {
        painter.save();
        painter.setMatrix(Matrix{});
        painter.newPath();
        painter.rectangle(rect.x, rect.y, rect.w, rect.h);
        painter.clip();
        painter.newPath();
        painter.fillClip(paintColor(options_.background));
        std::vector<PixelRect> faded;
        paintRuns(painter, 0, base_.runs, rect, faded, false);
        painter.restore();
    };
    const std::unique_ptr<Painter> onBase = device_.paintOn(*base_.surface);
    for (const PixelRect& rect : damage.rects()) {
        if (rect.x == 0 || (!scratch_ && !(scratch_ = device_.createSurface(whole.w, whole.h)))) {
            paintBase(*onBase, rect);
            continue;
        }
        {
            const std::unique_ptr<Painter> onScratch = device_.paintOn(*scratch_);
            paintBase(*onScratch, intersect({rect.x - kClipMargin, rect.y, rect.w + kClipMargin, rect.h}, whole));
            onScratch->flush();
        }
        onBase->save();
        onBase->setMatrix(Matrix{});
        onBase->newPath();
        onBase->rectangle(rect.x, rect.y, rect.w, rect.h);
        onBase->clip();
        onBase->newPath();
        onBase->copySurface(*scratch_);
        onBase->restore();
    }
    onBase->flush();
}

}  // namespace render
