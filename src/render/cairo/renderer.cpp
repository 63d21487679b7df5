// The cairo target lent to the frame logic: a new target is a new surface to it, drawn whole.
#include "render/cairo/renderer.h"

namespace render {

Renderer::Renderer(double stageWidth, double stageHeight, RenderOptions options)
    : device_(std::make_unique<CairoDevice>()), frame_(*device_, stageWidth, stageHeight, options) {}

Renderer::Renderer(const content::Package& package, RenderOptions options)
    : Renderer(package.stageWidth, package.stageHeight, options) {}

const std::vector<PixelRect>& Renderer::draw(stage::Stage& stage, cairo_surface_t* target, int width, int height) {
    if (target != lastTarget_ || !target_) {
        target_ = std::make_unique<CairoSurface>(target);
        lastTarget_ = target;
        frame_.invalidate();
    }
    return frame_.draw(stage, *target_, width, height);
}

}  // namespace render
