// The desktop's renderer: the frame logic of render/frame_renderer.h drawing through the cairo
// painter into a cairo image surface that the caller owns (the window's canvas, a snapshot).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <cairo.h>

#include "content/package.h"
#include "render/cairo/cairo_painter.h"
#include "render/frame_renderer.h"

namespace render {

class Renderer {
public:
    using Clock = FrameRenderer::Clock;

    Renderer(double stageWidth, double stageHeight, RenderOptions options = {});
    explicit Renderer(const content::Package& package, RenderOptions options = {});

    // As FrameRenderer::draw, on a cairo image surface of width x height pixels.
    const std::vector<PixelRect>& draw(stage::Stage& stage, cairo_surface_t* target, int width, int height);
    bool stale(const stage::Stage& stage) const { return frame_.stale(stage); }
    void invalidate() { frame_.invalidate(); }
    bool prepare(Clock::time_point deadline) { return frame_.prepare(deadline); }

    void setFocus(std::optional<stage::ClipId> field, std::size_t caret = 0) { frame_.setFocus(field, caret); }
    void setCaretShown(bool shown) { frame_.setCaretShown(shown); }
    std::optional<stage::ClipId> focus() const { return frame_.focus(); }
    std::size_t caret() const { return frame_.caret(); }

    Viewport viewport(int width, int height) const { return frame_.viewport(width, height); }
    const DrawStats& stats() const { return frame_.stats(); }
    std::size_t layerBytes() const { return frame_.layerBytes(); }
    std::size_t layerBound() const { return frame_.layerBound(); }
    std::size_t screenBufferBytes() const { return frame_.screenBufferBytes(); }

private:
    std::unique_ptr<CairoDevice> device_;  // made before the frame logic that paints through it
    FrameRenderer frame_;
    cairo_surface_t* lastTarget_ = nullptr;
    std::unique_ptr<CairoSurface> target_;
};

}  // namespace render
