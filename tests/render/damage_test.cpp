// Redrawing only what changed: a stage that waits draws nothing, a change redraws the pixels
// around it and leaves the rest alone, and the result equals a fresh full draw.
#include <gtest/gtest.h>

#include <functional>

#include "scene.h"

namespace render::testing {
namespace {

// Far-left backdrop, a "left" clip, a "right" clip holding a text field, a slider, and a
// two-frame clip "mover" whose square moves one frame to the next.
class Redraw : public ::testing::Test {
protected:
    Redraw() : image_(400, 200), renderer_(400, 200) {
        stage::Symbol& root = scene_.root();
        stage::Paint ramp;
        ramp.kind = stage::Paint::Kind::Linear;
        ramp.x1 = 400;
        ramp.stops = {{0, {230, 230, 255, 255}}, {1, {255, 230, 230, 255}}};
        stage::Symbol& backdrop = scene_.symbol("backdrop", stage::SymbolKind::Drawing);
        backdrop.primitives.push_back(Scene::rect(0, 0, 400, 200, ramp));
        Scene::place(root, "", backdrop);

        stage::Symbol& left = scene_.symbol("left");
        Scene::place(left, "", scene_.box("leftLook", 0, 0, 40, 40, kRed));
        Scene::place(root, "left", left, {.x = 10, .y = 10});

        stage::TextDef def;
        def.text = "Hello";
        def.x = 0;
        def.y = 0;
        def.w = 100;
        def.h = 30;
        def.color = kBlack;
        def.input = true;
        stage::Symbol& right = scene_.symbol("right");
        Scene::place(right, "field", scene_.text("field", def));
        Scene::place(root, "right", right, {.x = 250, .y = 10, .rotation = 10});

        stage::Symbol& slider = scene_.symbol("volume", stage::SymbolKind::Slider);
        slider.slider = {.w = 150, .h = 20, .value = 0.5, .track = kBlue, .thumb = kRed};
        Scene::place(root, "volume", slider, {.x = 20, .y = 160});

        stage::Symbol& mover = scene_.symbol("mover", stage::SymbolKind::Clip, 2);
        Scene::place(mover, "", scene_.box("moverLook", 0, 0, 20, 20, kBlue));
        mover.placements.back().keys.push_back({2, {.x = 30, .y = 10}});
        Scene::place(root, "mover", mover, {.x = 200, .y = 100});

        scene_.launch();
        scene_.at("mover").stop();
    }

    const std::vector<PixelRect>& draw() { return renderer_.draw(scene_.stage(), image_.surface(), 400, 200); }

    // Whether every pixel equals a fresh full draw of the same stage and focus.
    ::testing::AssertionResult matchesFreshDraw() {
        Image fresh(400, 200);
        Renderer full(400, 200);
        full.setFocus(renderer_.focus(), renderer_.caret());
        full.draw(scene_.stage(), fresh.surface(), 400, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if (!(image_.at(x, y) == fresh.at(x, y)))
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is " << image_.at(x, y) << ", fresh " << fresh.at(x, y);
        return ::testing::AssertionSuccess();
    }

    static bool covers(const std::vector<PixelRect>& rects, int x, int y) {
        return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.intersects({x, y, 1, 1}); });
    }

    Scene scene_{400, 200};
    Image image_;
    Renderer renderer_;
};

TEST_F(Redraw, AStageThatWaitsDrawsNothing) {
    ASSERT_EQ(draw(), (std::vector<PixelRect>{{0, 0, 400, 200}}));
    EXPECT_FALSE(renderer_.stale(scene_.stage()));
    image_.mark(390, 190, kBlack);
    EXPECT_TRUE(draw().empty());
    scene_.stage().tick();  // nothing plays, nothing moves
    EXPECT_TRUE(draw().empty());
    EXPECT_EQ(image_.at(390, 190), kBlack);
}

struct Change {
    const char* name;
    std::function<void(Scene&, Renderer&)> apply;
    int changedX, changedY;  // a pixel the change must redraw
};

TEST_F(Redraw, RedrawsOnlyAroundAChangeAndMatchesAFullDraw) {
    const Change changes[] = {
        {"colour", [](Scene& s, Renderer&) { s.at("left").setColor({.rm = 0.5}); }, 30, 30},
        {"hide", [](Scene& s, Renderer&) { s.at("left").hide(); }, 30, 30},
        {"show again", [](Scene& s, Renderer&) { s.at("left").show(); }, 30, 30},
        {"text", [](Scene& s, Renderer&) { s.at("right/field").setText("Goodbye"); }, 270, 20},
        {"focus", [](Scene& s, Renderer& r) { r.setFocus(s.at("right/field").id(), 3); }, 270, 20},
        {"caret", [](Scene& s, Renderer& r) { r.setFocus(s.at("right/field").id(), 5); }, 270, 20},
        {"slider", [](Scene& s, Renderer&) { s.at("volume").setSliderValue(0.9); }, 150, 170},
        {"move", [](Scene& s, Renderer&) { s.at("mover").stopAt(2); }, 240, 120},
        {"move back", [](Scene& s, Renderer&) { s.at("mover").stopAt(1); }, 205, 105},
    };
    draw();
    for (const Change& change : changes) {
        image_.mark(395, 195, kBlack);
        change.apply(scene_, renderer_);
        const std::vector<PixelRect> damage = draw();
        EXPECT_FALSE(damage.empty()) << change.name;
        EXPECT_TRUE(covers(damage, change.changedX, change.changedY)) << change.name;
        EXPECT_FALSE(covers(damage, 395, 195)) << change.name << " redrew a far corner";
        EXPECT_EQ(image_.at(395, 195), kBlack) << change.name << " painted a far corner";
        image_.mark(395, 195, image_.at(394, 195));
        EXPECT_TRUE(matchesFreshDraw()) << change.name;
    }
}

TEST_F(Redraw, RepaintsEverythingForANewSizeOrWhenInvalidated) {
    draw();
    renderer_.invalidate();
    EXPECT_EQ(draw(), (std::vector<PixelRect>{{0, 0, 400, 200}}));
    Image larger(800, 300);
    EXPECT_EQ(renderer_.draw(scene_.stage(), larger.surface(), 800, 300),
              (std::vector<PixelRect>{{0, 0, 800, 300}}));
    EXPECT_TRUE(near(larger.at(60, 45), kRed));
}

}  // namespace
}  // namespace render::testing
