// One frame of the stage flattened into the things to draw, back to front: each with the
// matrix from its own coordinates to the target, the colour levels over it, the live clip
// it belongs to and a key that names the same thing in the next frame. Drawing, damage and
// hit testing all read the same list.
#pragma once

#include <cstdint>
#include <vector>

#include "render/color_chain.h"
#include "render/geometry.h"
#include "render/matrix.h"
#include "stage/stage.h"

namespace render {

// Which thing an item draws, stable from frame to frame while its clip stays on the stage: the
// live clip that holds it, the placement in that clip's symbol and the shape in the drawing.
struct ItemKey {
    std::uint32_t clip = 0, generation = 0;
    std::uint32_t placement = 0;  // kOwnContent for a text field or slider: the clip itself
    std::uint32_t part = 0;       // the shape's index in its drawing
    static constexpr std::uint32_t kOwnContent = UINT32_MAX;
    bool operator==(const ItemKey&) const = default;
};

struct DrawItem {
    enum class Kind : unsigned char { Shape, Bitmap, Text, Slider };
    Kind kind = Kind::Shape;
    stage::ClipId owner;  // the innermost live clip holding it (for text and sliders, itself)
    bool passThrough = false;  // it or a clip around it lets pointer input pass
    const stage::Primitive* primitive = nullptr;  // Shape
    const stage::Symbol* symbol = nullptr;        // Bitmap, Text, Slider
    Matrix matrix;
    std::uint32_t colorFirst = 0, colorCount = 0;  // the list's colour levels, innermost first
    ItemKey key;
    std::uint32_t run = 0;  // the run it belongs to

    // Live state, copied so a later frame can be compared with this one.
    double sliderValue = 0;
    std::uint64_t textLook = 0;  // which laid-out text it shows; set by the renderer
    long caret = -1;             // byte index of the caret shown, or -1
    stage::TextSpan highlight;   // the part of a text marked for the reader
    std::vector<stage::WordMark> wordMarks;  // the words of a text judged heard or missed
    PixelRect bounds;            // target pixels it may touch; set by the renderer
    PixelRect cover;             // target pixels it paints fully opaque; set by the renderer
    bool still = false;          // drawn the same, in the same order, in the frame before
};

// Items drawn from one placement of a drawing, one after the other with the same matrix and
// colour levels; every other item is a run by itself. A run is what a layer can hold.
struct ItemRun {
    std::uint32_t first = 0, count = 0;
    PixelRect bounds;  // the union of its items' bounds; set by the renderer
    bool still = false;
};

// The items of a live clip whose placement is animated by keyframes (a panel, a badge: what
// slides, scales or fades as one), or of an animated placement of a drawing, which the
// renderer may draw once into a layer and then move,
// scale or fade as pixels while what is inside stays as it is. Groups are listed in the
// order their clips are entered, so a group comes before those nested in it.
struct GroupId {
    stage::ClipId clip;
    std::uint32_t placement = ItemKey::kOwnContent;  // a drawing's placement in it, or the clip itself
    bool operator==(const GroupId&) const = default;
};

struct ClipGroup {
    GroupId clip;
    std::uint32_t firstItem = 0, endItem = 0;
    std::uint32_t firstRun = 0, endRun = 0;  // its items begin and end runs
    Matrix matrix;   // from the clip's own coordinates to the target
    Matrix upright;  // the same at the clip's place, without its scale or turn
    // How many of each item's colour levels, counted from the outermost, are the clip's own
    // level and those around it: the rest lie inside the group.
    std::uint32_t outerLevels = 0;
};

struct DisplayList {
    std::vector<DrawItem> items;
    std::vector<ItemRun> runs;
    std::vector<ColorLevel> colors;
    std::vector<ClipGroup> groups;

    ColorChain chainOf(const DrawItem& item) const { return {colors.data() + item.colorFirst, item.colorCount}; }
    void clear() {
        items.clear();
        runs.clear();
        colors.clear();
        groups.clear();
    }
};

// Flattens what the stage shows now: hidden clips and everything in them are left out.
// `stageToTarget` maps stage coordinates to the target (the identity for stage coordinates).
void buildDisplayList(stage::Stage& stage, const Matrix& stageToTarget, DisplayList& out);

// The matrix of a placement's transform: scale, then rotate (degrees, clockwise on screen),
// then translate.
Matrix placementMatrix(const stage::Transform& transform);

}  // namespace render
