// The walk over the live tree that flattens it: placements of each clip's symbol in order,
// live children taken from the clip's slots, drawings and bitmaps straight from content.
#include "render/display_list.h"

#include <cstdint>
#include <numbers>

namespace render {

namespace {

// Walks the tree depth first and appends to the list as it goes. `levels_` is the stack of colour
// levels around the current point, and each push that returned true is matched by one pop once the
// content under it has been emitted. Runs and colour ranges are stored as indexes into the list,
// so the vectors may grow during the walk.
class Flattener {
public:
    Flattener(const stage::Stage& stage, DisplayList& out) : stage_(stage), out_(out) {}

    // `upright`, for a clip whose placement has keyframes, is its matrix without its scale or
    // turn; such a clip is listed as a group.
    void clip(const stage::Clip& clip, const Matrix& matrix, double alpha, bool passThrough,
              const Matrix* upright = nullptr) {
        // This return comes before any push or group is added, so a hidden clip leaves nothing to
        // undo.
        if (!clip.visible) return;
        passThrough = passThrough || clip.passThrough;
        const auto levelsAround = static_cast<std::uint32_t>(levels_.size());
        const bool pushed = push(ColorLevel{clip.color, alpha});
        // The group is remembered by index, not by reference: clips nested inside may append
        // groups of their own, which can move the vector's storage. SIZE_MAX means the clip is no
        // group.
        std::size_t group = SIZE_MAX;
        if (upright) {
            group = out_.groups.size();
            ClipGroup& added = out_.groups.emplace_back();
            added.clip = {clip.self};
            added.firstItem = static_cast<std::uint32_t>(out_.items.size());
            added.firstRun = static_cast<std::uint32_t>(out_.runs.size());
            added.matrix = matrix;
            added.upright = *upright;
            // With two levels around the clip and one of its own that was pushed, this is 3; if
            // its own level changes nothing and was left out, it is 2.
            added.outerLevels = levelsAround + (pushed ? 1 : 0);
        }
        const stage::Symbol& symbol = *clip.symbol;
        switch (symbol.kind) {
        case stage::SymbolKind::Text:
        case stage::SymbolKind::Slider: {
            DrawItem& item = emit(symbol.kind == stage::SymbolKind::Text ? DrawItem::Kind::Text : DrawItem::Kind::Slider,
                                  clip.self, ItemKey::kOwnContent, 0, matrix, passThrough);
            // Closing the run adds no item, so the reference `item` still holds for the lines
            // below.
            endRun();
            item.symbol = &symbol;
            item.sliderValue = clip.sliderValue;
            break;
        }
        default: placements(clip, matrix, passThrough); break;
        }
        // The ends are one past the last item and run. A group whose content emitted nothing has
        // equal first and end.
        if (group != SIZE_MAX) {
            out_.groups[group].endItem = static_cast<std::uint32_t>(out_.items.size());
            out_.groups[group].endRun = static_cast<std::uint32_t>(out_.runs.size());
        }
        if (pushed) pop();
    }

private:
    // Walks the placements and the clip's child slots side by side, which needs the slots in
    // ascending order of placement. With slots for placements 2 and 5, index 3 moves on to the
    // slot for 5, finds no match and is skipped; index 5 then finds it.
    void placements(const stage::Clip& clip, const Matrix& matrix, bool passThrough) {
        const std::vector<stage::Placement>& all = clip.symbol->placements;
        std::size_t slot = 0;
        for (std::uint32_t index = 0; index < all.size(); ++index) {
            const stage::Placement& placement = all[index];
            if (!placement.symbol || !placement.span.contains(clip.frame)) continue;
            const stage::Transform transform = placement.transformAt(clip.frame);
            // The placement's own matrix applies first, then that of the clip around it.
            const Matrix placed = Matrix::product(placementMatrix(transform), matrix);
            if (placement.symbol->isLive()) {
                while (slot < clip.children.size() && clip.children[slot].placement < index) ++slot;
                if (slot == clip.children.size() || clip.children[slot].placement != index) continue;
                const stage::Clip* child = stage_.get(clip.children[slot].clip);
                // A slot may name a clip the stage no longer returns; its placement then draws
                // nothing.
                if (!child) continue;
                // Every placement has its first key; one with more is animated. A clip placed
                // faded is a group too, so that it fades as one picture.
                if (placement.keys.size() < 2 && transform.alpha >= 1) {
                    this->clip(*child, placed, transform.alpha, passThrough);
                } else {
                    // Only the placement's offset goes in here. Scale or turn of the clips around
                    // it remains, since it is part of `matrix`.
                    const Matrix upright = Matrix::product(Matrix::translation(transform.x, transform.y), matrix);
                    this->clip(*child, placed, transform.alpha, passThrough, &upright);
                }
                continue;
            }
            const auto levelsAround = static_cast<std::uint32_t>(levels_.size());
            // A drawing or bitmap has no clip to carry a colour, so its level holds the
            // placement's alpha alone.
            const bool pushed = push(ColorLevel{{}, transform.alpha});
            // A drawing of several shapes moved or faded by keyframes goes as one picture too.
            const bool animated = placement.keys.size() >= 2 && placement.symbol->kind == stage::SymbolKind::Drawing &&
                                  placement.symbol->primitives.size() >= 2;
            const std::size_t group = out_.groups.size();
            if (animated) {
                ClipGroup& added = out_.groups.emplace_back();
                added.clip = {clip.self, index};
                added.firstItem = static_cast<std::uint32_t>(out_.items.size());
                added.firstRun = static_cast<std::uint32_t>(out_.runs.size());
                added.matrix = placed;
                added.upright = Matrix::product(Matrix::translation(transform.x, transform.y), matrix);
                added.outerLevels = levelsAround + (pushed ? 1 : 0);
            }
            content(*placement.symbol, clip.self, index, placed, passThrough || placement.passThrough);
            if (animated) {
                out_.groups[group].endItem = static_cast<std::uint32_t>(out_.items.size());
                out_.groups[group].endRun = static_cast<std::uint32_t>(out_.runs.size());
            }
            if (pushed) pop();
        }
    }

    void content(const stage::Symbol& symbol, stage::ClipId owner, std::uint32_t placement,
                 const Matrix& matrix, bool passThrough) {
        if (symbol.kind == stage::SymbolKind::Bitmap) {
            emit(DrawItem::Kind::Bitmap, owner, placement, 0, matrix, passThrough).symbol = &symbol;
            endRun();
            return;
        }
        // All shapes share one matrix and one set of levels, which is what lets them form a single
        // run. A drawing without shapes emits nothing.
        for (std::uint32_t part = 0; part < symbol.primitives.size(); ++part)
            emit(DrawItem::Kind::Shape, owner, placement, part, matrix, passThrough).primitive = &symbol.primitives[part];
        endRun();
    }

    // Closes the run of the items emitted since the last one ended.
    void endRun() {
        const auto end = static_cast<std::uint32_t>(out_.items.size());
        // Nothing was emitted since the last run, so no empty run is listed.
        if (end == runStart_) return;
        const auto run = static_cast<std::uint32_t>(out_.runs.size());
        ItemRun& added = out_.runs.emplace_back();
        added.first = runStart_;
        added.count = end - runStart_;
        for (std::uint32_t i = runStart_; i < end; ++i) out_.items[i].run = run;
        runStart_ = end;
    }

    DrawItem& emit(DrawItem::Kind kind, stage::ClipId owner, std::uint32_t placement, std::uint32_t part,
                   const Matrix& matrix, bool passThrough) {
        // Levels are copied to the list only when the stack changed since the last item, so
        // neighbouring items share one range. With A around B, the list gets B, A, and each shape
        // of a drawing under them points at that same pair.
        if (levelsChanged_) {
            // The list keeps the levels innermost first; the walk holds them outermost first.
            colorFirst_ = static_cast<std::uint32_t>(out_.colors.size());
            out_.colors.insert(out_.colors.end(), levels_.rbegin(), levels_.rend());
            levelsChanged_ = false;
        }
        // The returned reference is good only until the next emit, which may move the items.
        DrawItem& item = out_.items.emplace_back();
        item.kind = kind;
        item.owner = owner;
        item.key = {owner.index, owner.generation, placement, part};
        item.matrix = matrix;
        item.passThrough = passThrough;
        item.colorFirst = colorFirst_;
        item.colorCount = static_cast<std::uint32_t>(levels_.size());
        return item;
    }

    // Levels that change nothing are left out, so most items carry none.
    bool push(const ColorLevel& level) {
        if (level.identity()) return false;
        levels_.push_back(level);
        levelsChanged_ = true;
        return true;
    }
    void pop() {
        levels_.pop_back();
        // What follows has fewer levels around it, so the next item must take a fresh copy instead
        // of the range just used.
        levelsChanged_ = true;
    }

    const stage::Stage& stage_;
    DisplayList& out_;
    std::vector<ColorLevel> levels_;
    bool levelsChanged_ = true;
    std::uint32_t colorFirst_ = 0;
    std::uint32_t runStart_ = 0;
};

}  // namespace

// The call made last acts on a point first. With x 10, rotation 180 and both scales 2, the point
// (1, 0) becomes (2, 0), then (-2, 0), then (8, 0).
Matrix placementMatrix(const stage::Transform& transform) {
    Matrix m = Matrix::translation(transform.x, transform.y);
    if (transform.rotation != 0) m.rotate(transform.rotation * std::numbers::pi / 180);
    m.scale(transform.scaleX, transform.scaleY);
    return m;
}

void buildDisplayList(stage::Stage& stage, const Matrix& stageToTarget, DisplayList& out) {
    // The walk counts runs and colours from zero, so the list has to be empty before it starts.
    // Without a root clip it stays empty.
    out.clear();
    const stage::Clip* root = stage.get(stage.root().id());
    if (!root) return;
    Flattener(stage, out).clip(*root, stageToTarget, 1, false);
}

}  // namespace render
