// The desktop's text engine for code without a renderer at hand: pango, as the painter draws.
#include "render/text_engine.h"

#include "render/hit_test.h"

#include "render/cairo/pango_text.h"

namespace render {

TextLayoutEngine& textEngine() {
    static PangoTextEngine engine;
    return engine;
}

std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY) {
    return textIndexAt(stage, text, stageX, stageY, textEngine());
}

}  // namespace render
