// The window's pointer handling on a small stage: hover order, taps, slider drags, the hand
// cursor and text-field focus, from positions in stage coordinates.
#include <gtest/gtest.h>

#include "input/pointer_router.h"
#include "stage/fixture.h"

namespace input {
namespace {

using stage::testing::Fixture;

stage::Primitive square(double size) {
    stage::Primitive p;
    p.kind = stage::Primitive::Kind::Rect;
    p.w = p.h = size;
    p.fill.kind = stage::Paint::Kind::Solid;
    p.fill.color = {200, 100, 50, 255};
    return p;
}

// `box` covers 0..100 x 0..100 and holds the button `inner` over 10..40 x 10..40; the slider
// `sc` lies at 200..400 x 0..20 and the input field `field` at 0..200 x 200..230.
struct Pointer : ::testing::Test {
    Fixture f;
    stage::Symbol& root = f.symbol("root", 1);
    stage::Symbol& box = f.symbol("box", 1);
    stage::Symbol& button = f.symbol("button", 1, stage::SymbolKind::Button);
    stage::Symbol& big = f.symbol("big", 1, stage::SymbolKind::Drawing);
    stage::Symbol& small = f.symbol("small", 1, stage::SymbolKind::Drawing);
    stage::Symbol& slider = f.symbol("slider", 1, stage::SymbolKind::Slider);
    stage::Symbol& field = f.symbol("field", 1, stage::SymbolKind::Text);
    std::unique_ptr<PointerRouter> pointer;

    void SetUp() override {
        big.primitives.push_back(square(100));
        small.primitives.push_back(square(30));
        Fixture::child(box, "", big);
        Fixture::child(box, "inner", button).keys.front().value.x = 10;
        box.placements.back().keys.front().value.y = 10;
        Fixture::child(button, "", small);
        Fixture::child(root, "box", box);
        slider.slider.w = 200;
        slider.slider.h = 20;
        slider.slider.minimum = 0;
        slider.slider.maximum = 1;
        slider.slider.value = 0;
        Fixture::child(root, "sc", slider).keys.front().value.x = 200;
        field.text.x = field.text.y = 0;
        field.text.w = 200;
        field.text.h = 30;
        field.text.input = true;
        Fixture::child(root, "field", field).keys.front().value.y = 200;
        f.launch(root);
        for (const char* path : {"box", "box/inner"}) {
            const std::string name = path;
            f.at(path).on(stage::EventType::PointerEnter, "log", [this, name](const stage::Event&) { f.note("enter " + name); });
            f.at(path).on(stage::EventType::PointerLeave, "log", [this, name](const stage::Event&) { f.note("leave " + name); });
            f.at(path).on(stage::EventType::Click, "log", [this, name](const stage::Event&) { f.note("click " + name); });
        }
        pointer = std::make_unique<PointerRouter>(f.stage());
    }
};

TEST_F(Pointer, HoverEntersOutermostFirstAndLeavesInnermostFirst) {
    pointer->moveTo(20, 20);
    EXPECT_EQ(f.takeLog(), "enter box enter box/inner");
    pointer->moveTo(25, 25);
    EXPECT_EQ(f.takeLog(), "") << "moving within the same controls enters nothing again";
    pointer->moveTo(80, 80);
    EXPECT_EQ(f.takeLog(), "leave box/inner");
    pointer->moveTo(150, 150);
    EXPECT_EQ(f.takeLog(), "leave box");
    pointer->moveTo(20, 20);
    pointer->leaveAll();
    EXPECT_EQ(f.takeLog(), "enter box enter box/inner leave box/inner leave box");
}

TEST_F(Pointer, ATapIsAPressAndAReleaseOnTheSameControl) {
    pointer->press(20, 20);
    pointer->release(22, 22);
    EXPECT_EQ(f.takeLog(), "enter box enter box/inner click box/inner click box");
    pointer->press(20, 20);
    pointer->release(80, 80);
    EXPECT_EQ(f.takeLog(), "leave box/inner") << "released on another control: no tap";
}

TEST_F(Pointer, TheHandCursorShowsOverControlsThatAskForIt) {
    pointer->moveTo(20, 20);
    EXPECT_TRUE(pointer->handCursor()) << "push buttons show the hand";
    pointer->moveTo(80, 80);
    EXPECT_FALSE(pointer->handCursor());
}

TEST_F(Pointer, DraggingTheThumbFollowsThePointerWithinTheSlidersBounds) {
    std::vector<double> notices;
    f.at("sc").on(stage::EventType::ThumbDrag, "v", [&](const stage::Event& e) { notices.push_back(e.current.sliderValue()); });
    pointer->press(300, 10);
    pointer->moveTo(350, 40);  // off the slider vertically: the drag goes on
    pointer->moveTo(900, 10);  // past its end
    pointer->release(900, 10);
    pointer->moveTo(250, 10);  // no longer dragging
    ASSERT_EQ(notices.size(), 3u) << "each move of the thumb is a notice";
    EXPECT_GT(notices[0], 0.2);
    EXPECT_LT(notices[0], 0.8);
    EXPECT_GT(notices[1], notices[0]);
    EXPECT_DOUBLE_EQ(notices[2], 1.0);
    EXPECT_DOUBLE_EQ(f.at("sc").sliderValue(), 1.0);
}

TEST_F(Pointer, ATappedInputFieldTakesTheKeyboardUntilATapElsewhere) {
    pointer->press(50, 215);
    pointer->release(50, 215);
    EXPECT_TRUE(pointer->focusChanged());
    ASSERT_TRUE(pointer->focusedField());
    EXPECT_EQ(pointer->focusedField()->name(), "field");
    pointer->press(150, 150);
    EXPECT_TRUE(pointer->focusChanged());
    EXPECT_FALSE(pointer->focusedField());
    EXPECT_FALSE(pointer->focusChanged());
}

}  // namespace
}  // namespace input
