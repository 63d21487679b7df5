// The text engine of a program with neither pango nor a browser (the web build's simulator
// under node): the breaking over the table of text measures the desktop build made from pango's
// (render/text_metrics.h), read at the first layout from COURSE_TEXT_METRICS.
#include "render/text_engine.h"

#include <fstream>
#include <stdexcept>

#include "render/hit_test.h"
#include "render/measured_text.h"
#include "render/text_metrics.h"

namespace render {

namespace {

TabledTextMeasure readMeasure() {
    std::ifstream in(COURSE_TEXT_METRICS);
    if (!in) throw std::runtime_error(std::string(COURSE_TEXT_METRICS) + ": the table of text measures cannot be read");
    return TabledTextMeasure(TextMetrics::read(in, COURSE_TEXT_METRICS));
}

}  // namespace

TextLayoutEngine& textEngine() {
    static TabledTextMeasure measure = readMeasure();
    static MeasuredTextEngine engine(measure);
    return engine;
}

std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY) {
    return textIndexAt(stage, text, stageX, stageY, textEngine());
}

}  // namespace render
