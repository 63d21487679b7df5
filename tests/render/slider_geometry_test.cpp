// A slider's drawing in its box: a small slider's thumb fills its height; a tall one, made tall
// to be easy to touch, keeps a thumb and a track that read as a slider, and its value still
// follows the thumb's centre across the whole width.
#include "render/slider_geometry.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(SliderGeometry, ATallBoxKeepsASliderSizedThumbAndTrack) {
    struct Case {
        double w, h;
        double thumbRadius, trackH;
    };
    for (const Case k : {Case{200, 20, 10, 20.0 / 3}, Case{300, 84, 18, 8}, Case{60, 200, 18, 8}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        stage::SliderDef slider;
        slider.w = k.w;
        slider.h = k.h;
        slider.minimum = 0;
        slider.maximum = 1;
        const SliderGeometry middle = sliderGeometry(slider, 0.5);
        EXPECT_DOUBLE_EQ(middle.thumbRadius, k.thumbRadius);
        EXPECT_DOUBLE_EQ(middle.trackH, k.trackH);
        EXPECT_DOUBLE_EQ(middle.thumbY, k.h / 2);
        EXPECT_DOUBLE_EQ(middle.trackY + middle.trackH / 2, k.h / 2) << "the track runs through the thumb";
        EXPECT_DOUBLE_EQ(sliderGeometry(slider, 0).thumbX, k.thumbRadius);
        EXPECT_DOUBLE_EQ(sliderGeometry(slider, 1).thumbX, k.w - k.thumbRadius);
        EXPECT_DOUBLE_EQ(sliderValueAtX(slider, middle.thumbX), 0.5) << "the value follows the drawn thumb";
    }
}

}  // namespace
}  // namespace render
