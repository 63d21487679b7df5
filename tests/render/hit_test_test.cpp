// Hit testing: the innermost live object under the point takes it, by the true geometry of
// what is drawn; hidden and pass-through objects let it reach what lies below.
#include <gtest/gtest.h>

#include "render/geometry.h"
#include "render/hit_test.h"
#include "scene.h"

namespace render::testing {
namespace {

// Back to front: a backdrop button over the whole stage, a panel holding a button, a
// pass-through pane, a hidden button, a diamond (a square turned by 45 degrees), a stretched
// ellipse, a text field and a slider.
class HitScene : public ::testing::Test {
protected:
    HitScene() {
        stage::Symbol& root = scene_.root();
        Scene::place(root, "back", button("backdrop", scene_.box("backdropLook", 0, 0, 400, 200, kWhite)));

        stage::Symbol& panel = scene_.symbol("panel");
        Scene::place(panel, "", scene_.box("panelLook", 0, 0, 100, 50, kBlue));
        Scene::place(panel, "ok", button("ok", scene_.box("okLook", 0, 0, 20, 20, kRed)), {.x = 10, .y = 10});
        Scene::place(root, "panel", panel, {.x = 20, .y = 20});

        Scene::place(root, "glass", button("glass", scene_.box("glassLook", 0, 0, 50, 50, kBlue)), {.x = 150, .y = 0},
                     true);
        Scene::place(root, "hidden", button("hidden", scene_.box("hiddenLook", 0, 0, 20, 20, kRed)), {.x = 0, .y = 100});
        Scene::place(root, "diamond", button("diamond", scene_.box("diamondLook", -10, -10, 20, 20, kRed)),
                     {.x = 250, .y = 50, .rotation = 45});

        stage::Symbol& oval = scene_.symbol("ovalLook", stage::SymbolKind::Drawing);
        stage::Primitive ellipse = Scene::rect(-10, -10, 20, 20, solid(kRed));
        ellipse.kind = stage::Primitive::Kind::Ellipse;
        oval.primitives.push_back(ellipse);
        Scene::place(root, "oval", button("oval", oval), {.x = 320, .y = 50, .scaleX = 3});

        stage::TextDef def;
        def.x = 0;
        def.y = 0;
        def.w = 80;
        def.h = 20;
        def.input = true;
        Scene::place(root, "answer", scene_.text("answer", def), {.x = 20, .y = 150});
        stage::Symbol& slider = scene_.symbol("volume", stage::SymbolKind::Slider);
        slider.slider = {.w = 200, .h = 20};
        Scene::place(root, "volume", slider, {.x = 150, .y = 150});

        scene_.launch();
        scene_.at("hidden").hide();
    }

    stage::Symbol& button(const std::string& name, const stage::Symbol& look) {
        stage::Symbol& s = scene_.symbol(name, stage::SymbolKind::Button);
        Scene::place(s, "", look);
        return s;
    }

    std::string hitPath(double x, double y) {
        const std::optional<stage::ClipId> hit = hitTest(scene_.stage(), x, y);
        if (!hit) return "(nothing)";
        const stage::ClipRef clip(&scene_.stage(), *hit);
        return clip.path().empty() ? "(root)" : clip.path();
    }

    Scene scene_{400, 200};
};

struct HitCase {
    double x, y;
    const char* expected;
};

TEST_F(HitScene, TheInnermostDrawnObjectUnderThePointTakesIt) {
    const HitCase cases[] = {
        {35, 35, "panel/ok"},   // the button inside the panel
        {60, 50, "panel"},      // the panel's own drawing belongs to the panel
        {119.5, 69.5, "panel"}, // the panel's far corner
        {5, 5, "back"},         // only the backdrop
        {125, 35, "back"},      // just right of the panel
        {170, 10, "back"},      // through the pass-through pane
        {10, 110, "back"},      // through the hidden button
        {250, 50, "diamond"},   // the diamond's centre
        {262, 50, "diamond"},   // inside its right point, beyond the unturned square
        {258, 42, "back"},      // inside the unturned square's corner, outside the diamond
        {345, 50, "oval"},      // stretched three times wide
        {345, 58, "back"},      // inside the stretched box, outside the ellipse
        {60, 160, "answer"},    // the text field's box
        {340, 165, "volume"},   // the slider's box
    };
    for (const HitCase& c : cases) EXPECT_EQ(hitPath(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

TEST_F(HitScene, ObjectsThatStartLettingInputPassAreTransparentWithAllTheyHold) {
    ASSERT_EQ(hitPath(35, 35), "panel/ok");
    scene_.at("panel").setPassThrough(true);
    EXPECT_EQ(hitPath(35, 35), "back");
    EXPECT_EQ(hitPath(60, 50), "back");
    scene_.at("panel").setPassThrough(false);
    scene_.at("panel").hide();
    EXPECT_EQ(hitPath(35, 35), "back");
    scene_.at("back").hide();
    EXPECT_EQ(hitPath(35, 35), "(nothing)");
}

TEST_F(HitScene, RootDrawingsBelongToTheRoot) {
    stage::Symbol& root = scene_.root();
    Scene::place(root, "", scene_.box("rootLook", 0, 190, 10, 10, kRed));
    scene_.launch();
    EXPECT_EQ(hitPath(5, 195), "(root)");
}

TEST_F(HitScene, TurnsAPointerPositionIntoASliderValue) {
    const stage::ClipId volume = scene_.at("volume").id();
    // The thumb's centre travels from 160 to 340 on the stage.
    EXPECT_NEAR(*sliderValueAt(scene_.stage(), volume, 250, 160), 0.5, 1e-9);
    EXPECT_NEAR(*sliderValueAt(scene_.stage(), volume, 205, 0), 0.25, 1e-9);
    EXPECT_EQ(*sliderValueAt(scene_.stage(), volume, 100, 160), 0);
    EXPECT_EQ(*sliderValueAt(scene_.stage(), volume, 390, 160), 1);
    scene_.at("volume").hide();
    EXPECT_FALSE(sliderValueAt(scene_.stage(), volume, 250, 160));
    EXPECT_FALSE(sliderValueAt(scene_.stage(), scene_.at("back").id(), 250, 160));
}

struct MappingCase {
    double windowW, windowH;
    Point window, stage;
};

TEST(Viewport, MapsWindowPixelsToTheStretchedStageAndBack) {
    const MappingCase cases[] = {
        {1280, 720, {100, 200}, {100, 200}},
        {2560, 1440, {100, 200}, {50, 100}},
        {640, 1440, {320, 720}, {640, 360}},
        {1920, 720, {1920, 720}, {1280, 720}},
    };
    for (const MappingCase& c : cases) {
        const Viewport view{1280, 720, c.windowW, c.windowH};
        const Point stage = view.toStage(c.window);
        const Point back = view.toWindow(stage);
        EXPECT_DOUBLE_EQ(stage.x, c.stage.x) << c.windowW << "x" << c.windowH;
        EXPECT_DOUBLE_EQ(stage.y, c.stage.y) << c.windowW << "x" << c.windowH;
        EXPECT_DOUBLE_EQ(back.x, c.window.x) << c.windowW << "x" << c.windowH;
        EXPECT_DOUBLE_EQ(back.y, c.window.y) << c.windowW << "x" << c.windowH;
    }
}

}  // namespace
}  // namespace render::testing
