// The window's pointer handling on a small stage: hover order, taps, slider drags, claimed drags,
// the wheel, the hand cursor and text-field focus, from positions in stage coordinates.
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

// `box` claims drags and takes the wheel; its button `inner` only taps.
struct Claimed : Pointer {
    std::vector<double> moved;
    void SetUp() override {
        Pointer::SetUp();
        f.at("box").on(stage::EventType::Drag, "log", [this](const stage::Event& e) {
            EXPECT_EQ(e.current.name(), "box");
            moved.push_back(e.delta);
        });
        f.at("box").on(stage::EventType::Wheel, "log", [this](const stage::Event& e) {
            f.note("wheel " + std::string(e.current.name()) + " " + std::to_string(static_cast<int>(e.delta)));
        });
    }
    double total() const {
        double sum = 0;
        for (const double dy : moved) sum += dy;
        return sum;
    }
};

TEST_F(Pointer, APressThatMovesFarIsStillATapWhereNoClipClaimsTheDrag) {
    pointer->press(12, 12);
    pointer->moveTo(38, 38);  // well past the threshold, still on the button
    pointer->release(38, 38);
    EXPECT_EQ(f.takeLog(), "enter box enter box/inner click box/inner click box");
}

TEST_F(Claimed, APressMovedPastTheThresholdIsADragForTheClaimerAndNoTap) {
    struct Case {
        std::vector<double> ys;  // the moves after the press at y 20, the last where it lifts
        bool tap;
        double moved;
        double first;  // the drag's first move, from the press
    };
    for (const Case& c : {Case{{26, 30}, true, 0, 0}, Case{{20 + PointerRouter::kDragThreshold}, true, 0, 0},
                          Case{{30, 60, 90, 50}, false, 30, 40}, Case{{-10}, false, -30, -30}}) {
        SCOPED_TRACE("lifted at " + std::to_string(c.ys.back()));
        moved.clear();
        f.takeLog();
        pointer->press(20, 20);
        for (const double y : c.ys) pointer->moveTo(20, y);
        pointer->release(20, c.ys.back());
        const std::string log = f.takeLog();
        EXPECT_EQ(log.find("click") != std::string::npos, c.tap) << log;
        EXPECT_DOUBLE_EQ(total(), c.moved) << "the drag's moves add up to the pointer's, from the press";
        EXPECT_EQ(moved.empty(), c.tap) << "a tap drags nothing";
        if (!moved.empty()) {
            EXPECT_DOUBLE_EQ(moved.front(), c.first) << "the move that passes the threshold counts whole";
        }
        pointer->leaveAll();
    }
}

TEST_F(Claimed, ADragEndsWithTheReleaseAndWhenThePointerLeaves) {
    pointer->press(20, 20);
    pointer->release(20, 80);  // lifted far from the press, with no move between: still a drag
    EXPECT_DOUBLE_EQ(total(), 60);
    pointer->moveTo(20, 10);
    EXPECT_DOUBLE_EQ(total(), 60) << "moving after the release drags nothing";
    pointer->press(20, 20);
    pointer->moveTo(20, 60);
    pointer->leaveAll();
    pointer->moveTo(20, 90);
    EXPECT_DOUBLE_EQ(total(), 100) << "left, the drag is over";
}

TEST_F(Claimed, TheWheelGoesToTheInnermostClipUnderThePointerThatTakesIt) {
    pointer->wheel(20, 20, 3);
    pointer->wheel(80, 80, -1);
    pointer->wheel(150, 150, 2);  // over nothing
    pointer->wheel(300, 10, 2);   // over the slider, which is not in the box
    EXPECT_EQ(f.takeLog(), "wheel box 3 wheel box -1") << "the wheel hovers nothing";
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
