// Draws the stage into a target surface of any size, the authored stage stretched over it,
// redrawing only the pixels that changed since the last draw, through the painters of one
// paint device (painter.h): all that is decided here is the same on every platform. The
// target must keep its pixels from one draw to the next; when it cannot (a new or lost
// surface), call invalidate().
//
// What changed is found by matching each thing drawn with itself in the frame before; nothing
// is drawn under an opaque rectangle that hides it; costly shapes that stay as they are
// (radial glows, large drawings) are kept as layers of pixels; and so is the still base, the
// background with everything at the bottom of the list that stays as it is while what lies
// over it changes (a screen under a panel that opens, under a card that fades). Layers and
// the base are made in the spare time between frames (prepare()) and copied onto the target
// instead of painted again.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "content/package.h"
#include "render/bitmaps.h"
#include "render/damage.h"
#include "render/display_list.h"
#include "render/geometry.h"
#include "render/layer_cache.h"
#include "render/outline.h"
#include "render/painter.h"
#include "render/text_layouts.h"
#include "stage/stage.h"

namespace render {

struct RenderOptions {
    stage::Rgba background{255, 255, 255, 255};  // shown wherever the stage draws nothing
    bool layers = true;                          // keep still, costly shapes as layers
    // The layers hold at most this many screens' worth of pixels (the target's size), and
    // never more than `layerBytes`: a small screen needs and gets less.
    double layerScreens = 3;
    std::size_t layerBytes = std::size_t(64) << 20;
};

// What the last draw did, for tests and measurements.
struct DrawStats {
    int itemsPainted = 0;      // items drawn with their own paint
    int layersComposited = 0;  // layers copied onto the target (a group's picture among them)
    int rects = 0;             // rectangles redrawn
    int fromBase = 0;          // rectangles that started from the still base
    int groupsComposited = 0;  // clips moved, scaled or faded as the pixels of their layer
};

class FrameRenderer {
public:
    using Clock = std::chrono::steady_clock;

    FrameRenderer(PaintDevice& device, double stageWidth, double stageHeight, RenderOptions options = {});

    // Brings `target` (width x height pixels, made or lent by the device) up to date with the
    // stage and returns the rectangles of it that were redrawn: none when nothing changed, the
    // whole target on the first draw, after invalidate() or when the target or its size changed.
    const std::vector<PixelRect>& draw(stage::Stage& stage, Surface& target, int width, int height);
    // Whether draw() would have anything to look at: the stage, the focus or the target changed.
    bool stale(const stage::Stage& stage) const;
    // The next draw repaints the whole target.
    void invalidate() { invalidated_ = true; }

    // Spends the time until `deadline` making layers for what the last draw showed (or hid
    // under something opaque) and stayed still, then the still base, a band of rows at a
    // time; returns whether any are left to make. Costs nothing when none are.
    bool prepare(Clock::time_point deadline);

    // The text field that has the keyboard, and where its caret stands (a byte index into its
    // text, snapped to the text's length); the caret is drawn while it is shown.
    void setFocus(std::optional<stage::ClipId> field, std::size_t caret = 0);
    void setCaretShown(bool shown);
    std::optional<stage::ClipId> focus() const { return focus_; }
    std::size_t caret() const { return caret_; }

    Viewport viewport(int width, int height) const { return {stageWidth_, stageHeight_, double(width), double(height)}; }
    const DrawStats& stats() const { return stats_; }
    // Bytes held by layers, and their bound for the target drawn last; the still base and the
    // scratch surface add at most two buffers of the target's size.
    std::size_t layerBytes() const { return layers_.bytes() + groupBytes(); }
    std::size_t layerBound() const { return layers_.bound(); }
    // Bytes of the buffers of the target's size: the still base, one being made, the scratch.
    std::size_t screenBufferBytes() const;

private:
    // A layer that a later frame will want: its key and where it lies.
    struct Wanted {
        LayerKey key;
        PixelRect bounds;
        bool hidden = false;  // under a cover of the whole target
    };

    void completeItems(stage::Stage& stage, const PixelRect& target);
    void addMarkChanges(const PixelRect& target);
    void paint(Surface& target);
    void paintRect(Painter& painter, const PixelRect& rect);
    void paintRuns(Painter& painter, std::uint32_t from, std::uint32_t to, const PixelRect& clip,
                   std::vector<PixelRect>& faded, bool composite);
    void paintRun(Painter& painter, const ItemRun& run, const PixelRect& clip, std::vector<PixelRect>& faded);
    void paintFaded(Painter& painter, std::uint32_t first, std::uint32_t end, std::uint32_t outerLevels, double alpha,
                    const PixelRect& clip);
    struct StillBase;
    bool bottomHolds(std::uint32_t runs, const std::vector<ItemKey>& keys) const;
    bool baseHolds(const StillBase& base) const;
    void checkBase();
    void noteBase();
    bool baseUsable() const { return base_.surface != nullptr; }
    std::uint32_t baseRunsUnder(const PixelRect& rect) const;
    void makeBaseBand();
    void growBaseBand();
    bool repairBase();
    void staleFor(std::uint32_t boundary, std::uint32_t oldBoundary, DamageRegion& out) const;
    void repaintStaleBase();
    void paintOnBase(const DamageRegion& damage);
    int firstRunUnder(const PixelRect& rect) const;
    void noteLayers();
    bool runLayered(const ItemRun& run) const;
    bool itemLayered(const DrawItem& item) const;
    double runKey(const ItemRun& run, LayerKey& key) const;
    double itemKey(const DrawItem& item, LayerKey& key) const;
    void makeBand(Layer& layer, const LayerKey& key);
    void focusChanged() { ++focusRevision_; }

    // Clips that move, scale or fade whole (frame_renderer_groups.cpp).
    struct GroupPicture;
    struct GroupLayer;
    struct Composited;
    void composeGroups(const PixelRect& target);
    bool keptInside(const ClipGroup& before, const ClipGroup& now, bool& changed) const;
    bool startPicture(GroupPicture& picture, const ClipGroup& group, const Matrix& made, const PixelRect& target,
                      bool resting);
    void makeGroupBand(GroupLayer& layer);
    bool prepareGroups(Clock::time_point deadline);
    void compositeGroup(Painter& painter, const Composited& group);
    void findFading();
    const ClipGroup* groupOf(const GroupId& id) const;
    std::size_t groupBytes() const;

    PaintDevice& device_;
    double stageWidth_, stageHeight_;
    RenderOptions options_;
    OutlineCache outlines_;
    TextLayouts texts_;
    Bitmaps bitmaps_;

    DisplayList current_, previous_;
    DamageFinder damageFinder_;
    DamageRegion region_;
    std::vector<MarkChange> markChanges_;
    std::vector<std::pair<std::uint32_t, PixelRect>> markRects_;  // each with its text's index
    std::vector<PixelRect> markScratch_;
    DamageRegion baseDamage_, candidateDamage_;
    std::vector<bool> wasInBase_;
    std::vector<PixelRect> damage_;
    std::vector<PixelRect> faded_;
    std::unique_ptr<Surface> scratch_;  // the target's size, for rectangles painted apart
    std::unique_ptr<Surface> apart_;    // the target's size, for groups fading as one; kept while used
    bool apartUsed_ = false;
    PixelRect drawing_;  // the whole target of the draw under way
    DrawStats stats_;

    // The background and the first `runs` runs (`keys` their items), as they stand on the
    // target; made from the top a band at a time. A base in use grows to `grownRuns` runs
    // (`grownKeys`) in place, from the top: its rows above `grownRows` hold them already.
    struct StillBase {
        std::unique_ptr<Surface> surface;
        std::uint32_t runs = 0;
        std::vector<ItemKey> keys;
        int rowsDone = 0;
        std::uint32_t grownRuns = 0;
        std::vector<ItemKey> grownKeys;
        DamageRegion stale;  // where what it holds changed, to paint again before it serves
        int grownRows = 0;
        bool growing() const { return grownRuns > runs; }
    };
    StillBase base_;      // complete, in use
    StillBase nextBase_;  // being made while there is no base
    LayerCache layers_;
    LayerKey scratchKey_;
    std::vector<Wanted> wanted_, hiddenWanted_;
    std::size_t nextWanted_ = 0;
    std::optional<LayerKey> making_;
    std::uint64_t frame_ = 0;

    // A group's pixels at full opacity, drawn for the group standing at `made`, laid on the
    // target at `bounds` as they would lie there under that matrix.
    struct GroupPicture {
        Matrix made;
        std::unique_ptr<Surface> surface;
        PixelRect bounds;
        int rowsDone = 0;
        bool cut = false;  // the group reaches past the target's edge there
        bool complete() const { return surface && rowsDone >= bounds.h; }
    };
    struct GroupLayer {
        GroupId clip;
        GroupPicture shown;  // complete: what is composited
        GroupPicture next;   // being made: the first picture, or one exactly where the group rests
        PixelRect footprint;  // where `shown` was composited in the last draw
        bool seen = false;
        bool atRest = false;  // given back to painting where no exact picture can be made
    };
    // A group composited in this draw: where its picture goes and with what opacity.
    struct Composited {
        GroupId clip;
        std::uint32_t endRun = 0;  // the run after its last
        const GroupPicture* picture = nullptr;
        Matrix transform;  // target pixels of the picture to those of this frame
        double alpha = 1;
        PixelRect footprint;
    };
    std::vector<GroupLayer> groupLayers_;
    std::vector<Composited> composited_;
    // A group fading, painted as one picture: its items, and how many of their levels fade it.
    struct Fading {
        std::uint32_t firstItem = 0, endItem = 0, endRun = 0, outerLevels = 0;
        double alpha = 1;
    };
    std::vector<Fading> fading_;
    std::vector<int> fadingAtRun_;  // per run: the fading group it begins, or -1
    std::vector<int> compositedAtRun_;  // per run: the composited group it begins, or -1
    DamageRegion groupsSettled_;  // where an exact picture took over in spare time
    std::uint32_t lowestMovable_ = UINT32_MAX;  // the first run of the lowest large group pictured

    bool invalidated_ = true;
    const stage::Stage* lastStage_ = nullptr;
    std::uint64_t lastRevision_ = 0;
    const Surface* lastTarget_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;

    std::optional<stage::ClipId> focus_;
    std::size_t caret_ = 0;
    bool caretShown_ = true;
    std::uint64_t focusRevision_ = 0, drawnFocusRevision_ = 0;
};

}  // namespace render
