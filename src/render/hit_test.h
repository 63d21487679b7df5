// Which live object of the stage lies under a point, from the same geometry the renderer
// draws: the topmost drawn thing containing the point decides, and the tap goes to the
// innermost live clip holding it (a drawing belongs to the clip that holds it).
#pragma once

#include <optional>

#include "render/text_layout.h"
#include "stage/stage.h"

namespace render {

// The innermost live object (clip, button, text field, slider) whose drawn content contains
// the stage point, or nullopt. Hidden objects and objects that let pointer input pass are
// transparent, with all their content: the point reaches what lies below them. Shapes count
// by their true fill and stroke, text fields, sliders and pictures by their box.
std::optional<stage::ClipId> hitTest(stage::Stage& stage, double stageX, double stageY);

// The value of `slider` whose thumb lies under the stage point's position along the slider,
// limited to its range; nullopt when the slider is not drawn (missing, hidden, or not a slider).
std::optional<double> sliderValueAt(stage::Stage& stage, stage::ClipId slider, double stageX, double stageY);

// The byte of `text`'s string that lies under the stage point, as the text is laid out when
// drawn by `engine`; nullopt when the clip is not a drawn text or the point misses its characters.
std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY,
                                       TextLayoutEngine& engine);
// The same, laid out by the text engine of the painter the program is linked with (text_engine.h),
// and defined with it.
std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY);

}  // namespace render
