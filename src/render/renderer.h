// Draws the stage into a target surface of any size, the authored stage stretched over it,
// redrawing only the pixels that changed since the last draw. The target must keep its pixels
// from one draw to the next; when it cannot (a new or lost surface), call invalidate().
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <cairo.h>

#include "content/package.h"
#include "render/bitmaps.h"
#include "render/display_list.h"
#include "render/geometry.h"
#include "render/outline.h"
#include "render/text_layouts.h"
#include "stage/stage.h"

namespace render {

struct RenderOptions {
    stage::Rgba background{255, 255, 255, 255};  // shown wherever the stage draws nothing
};

class Renderer {
public:
    Renderer(double stageWidth, double stageHeight, RenderOptions options = {});
    explicit Renderer(const content::Package& package, RenderOptions options = {});

    // Brings `target` (width x height pixels) up to date with the stage and returns the
    // rectangles of it that were redrawn: none when nothing changed, the whole target on the
    // first draw, after invalidate() or when the target or its size changed.
    const std::vector<PixelRect>& draw(stage::Stage& stage, cairo_surface_t* target, int width, int height);
    // Whether draw() would have anything to look at: the stage, the focus or the target changed.
    bool stale(const stage::Stage& stage) const;
    // The next draw repaints the whole target.
    void invalidate() { invalidated_ = true; }

    // The text field that has the keyboard, and where its caret stands (a byte index into its
    // text, snapped to the text's length); the caret is drawn while it is shown.
    void setFocus(std::optional<stage::ClipId> field, std::size_t caret = 0);
    void setCaretShown(bool shown);
    std::optional<stage::ClipId> focus() const { return focus_; }
    std::size_t caret() const { return caret_; }

    Viewport viewport(int width, int height) const { return {stageWidth_, stageHeight_, double(width), double(height)}; }

private:
    void completeItems(stage::Stage& stage, const PixelRect& target);
    void paint(cairo_surface_t* target, bool everything);
    void focusChanged() { ++focusRevision_; }

    double stageWidth_, stageHeight_;
    RenderOptions options_;
    OutlineCache outlines_;
    TextLayouts texts_;
    Bitmaps bitmaps_;

    DisplayList current_, previous_;
    std::vector<PixelRect> damage_;

    bool invalidated_ = true;
    const stage::Stage* lastStage_ = nullptr;
    std::uint64_t lastRevision_ = 0;
    cairo_surface_t* lastTarget_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;

    std::optional<stage::ClipId> focus_;
    std::size_t caret_ = 0;
    bool caretShown_ = true;
    std::uint64_t focusRevision_ = 0, drawnFocusRevision_ = 0;
};

}  // namespace render
