// The layout of a slider in its box.
#include "render/slider_geometry.h"

#include <algorithm>

namespace render {

namespace {

// A slider made tall to be easy to touch keeps a thumb and a track that read as a slider: the
// whole box takes the pointer, the drawing stays this size at most.
constexpr double kLargestThumbRadius = 18;
constexpr double kThickestTrack = 8;

double travelStart(const stage::SliderDef& slider) {
    return std::min(std::min(slider.h, slider.w) / 2, kLargestThumbRadius);
}
double travelLength(const stage::SliderDef& slider) { return std::max(0.0, slider.w - 2 * travelStart(slider)); }

}  // namespace

SliderGeometry sliderGeometry(const stage::SliderDef& slider, double value) {
    SliderGeometry g;
    g.trackH = std::min(slider.h / 3, kThickestTrack);
    g.trackX = 0;
    g.trackW = slider.w;
    g.trackY = (slider.h - g.trackH) / 2;
    const double range = slider.maximum - slider.minimum;
    const double fraction = range == 0 ? 0 : std::clamp((value - slider.minimum) / range, 0.0, 1.0);
    g.thumbRadius = travelStart(slider);
    g.thumbX = travelStart(slider) + fraction * travelLength(slider);
    g.thumbY = slider.h / 2;
    return g;
}

double sliderValueAtX(const stage::SliderDef& slider, double x) {
    const double length = travelLength(slider);
    const double fraction = length == 0 ? 0 : std::clamp((x - travelStart(slider)) / length, 0.0, 1.0);
    return slider.minimum + fraction * (slider.maximum - slider.minimum);
}

}  // namespace render
