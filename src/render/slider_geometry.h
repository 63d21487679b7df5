// Where a slider's track and thumb lie in its own box, for drawing it and for turning a
// pointer position into a value: the thumb's centre travels from half its width inside the
// left end to half its width inside the right end. A tall box (a large touch target) keeps
// a thumb of at most 36 pixels across and a track of at most 8.
#pragma once

#include "stage/symbol.h"

namespace render {

struct SliderGeometry {
    double trackX = 0, trackY = 0, trackW = 0, trackH = 0;
    double thumbX = 0, thumbY = 0, thumbRadius = 0;  // centre and radius
};

SliderGeometry sliderGeometry(const stage::SliderDef& slider, double value);
// The value whose thumb centre lies at `x`, limited to the slider's range.
double sliderValueAtX(const stage::SliderDef& slider, double x);

}  // namespace render
