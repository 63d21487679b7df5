// Layers: drawing through kept layers gives the pixels of drawing every shape afresh, frame
// after frame, while clips arrive and leave, change colour and fade; and the cache stays
// under its bound by dropping what was used longest ago, never what is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "render/layer_cache.h"
#include "scene.h"

namespace render::testing {
namespace {

stage::Paint radial(double cx, double cy, double r, stage::Rgba inner, stage::Rgba outer) {
    stage::Paint paint;
    paint.kind = stage::Paint::Kind::Radial;
    paint.x0 = paint.x1 = cx;
    paint.y0 = paint.y1 = cy;
    paint.r1 = r;
    paint.stops = {{0, inner}, {1, outer}};
    return paint;
}

stage::Primitive ellipse(double x, double y, double w, double h, stage::Paint fill) {
    stage::Primitive p = Scene::rect(x, y, w, h, std::move(fill));
    p.kind = stage::Primitive::Kind::Ellipse;
    return p;
}

// A root of 40 frames: a backdrop of a gradient, a glow and a hill; a row of tiles on it; a
// clip of two overlapping
// glows that stays on every frame, fades from frame 15 to 25 and is tinted from the outside;
// a picture of several shapes that arrives on frame 8 and leaves after frame 30; a glow that
// drifts across; and a text on top.
class LayeredScene {
public:
    static constexpr int kFrames = 40;

    LayeredScene() {
        stage::Symbol& root = scene_.root();
        root.frameCount = kFrames;
        stage::Paint sky;
        sky.kind = stage::Paint::Kind::Linear;
        sky.y1 = 200;
        sky.stops = {{0, {20, 40, 120, 255}}, {1, {120, 180, 240, 255}}};
        stage::Symbol& backdrop = scene_.symbol("backdrop", stage::SymbolKind::Drawing);
        backdrop.primitives.push_back(Scene::rect(0, 0, 400, 200, sky));
        backdrop.primitives.push_back(ellipse(200, -60, 260, 260, radial(330, 70, 130, {255, 250, 220, 200}, {255, 250, 220, 0})));
        backdrop.primitives.push_back(Scene::path("M 0 150 C 100 120 300 180 400 140 L 400 200 L 0 200 Z", solid({140, 210, 160, 180})));
        Scene::place(root, "", backdrop);
        for (int i = 0; i < 12; ++i) {
            stage::Symbol& tile = scene_.box("tile" + std::to_string(i), 0, 0, 14, 14, {uint8_t(20 * i), 90, 200, 160});
            Scene::place(root, "", tile, {.x = 10.0 + 32 * i, .y = 4, .rotation = 10.0 * i});
        }

        stage::Symbol& glows = scene_.symbol("glows", stage::SymbolKind::Drawing);
        glows.primitives.push_back(ellipse(0, 0, 120, 120, radial(60, 60, 60, {255, 200, 80, 255}, {255, 120, 0, 40})));
        glows.primitives.push_back(ellipse(50, 20, 100, 100, radial(100, 70, 50, {120, 255, 160, 230}, {0, 120, 60, 0})));
        stage::Symbol& fader = scene_.symbol("fader");
        Scene::place(fader, "", glows);
        Scene::place(root, "fader", fader, {.x = 30, .y = 30});
        stage::Placement& fading = root.placements.back();
        fading.keys.push_back({15, {.x = 30, .y = 30}});
        fading.keys.push_back({25, {.x = 30, .y = 30, .alpha = 0.3}});

        stage::Symbol& picture = scene_.symbol("picture", stage::SymbolKind::Drawing);
        picture.primitives.push_back(Scene::rect(0, 0, 110, 110, radial(55, 40, 80, {250, 240, 230, 255}, {200, 150, 120, 255})));
        picture.primitives.back().radius = 12;
        picture.primitives.push_back(ellipse(25, 20, 60, 70, solid({230, 190, 160, 255})));
        picture.primitives.push_back(Scene::path("M 10 110 C 20 80 90 80 100 110 Z", solid({60, 90, 160, 255})));
        stage::Symbol& visitor = scene_.symbol("visitor");
        Scene::place(visitor, "", picture);
        Scene::place(root, "visitor", visitor, {.x = 250, .y = 60});
        root.placements.back().span = {8, 30};

        stage::Symbol& spark = scene_.symbol("spark", stage::SymbolKind::Drawing);
        spark.primitives.push_back(ellipse(-40, -40, 80, 80, radial(0, 0, 40, {255, 255, 255, 220}, {255, 255, 255, 0})));
        Scene::place(root, "", spark, {.x = 20, .y = 170});
        root.placements.back().keys.push_back({kFrames, {.x = 380, .y = 20}});

        stage::TextDef words;
        words.text = "Hello!";
        words.w = 150;
        words.h = 40;
        words.size = 28;
        Scene::place(root, "words", scene_.text("words", words), {.x = 120, .y = 140});
        scene_.launch();
    }

    Scene& scene() { return scene_; }

    // What the learner or the behaviour does on some frames, besides the timeline itself.
    void actOn(int frame) {
        if (frame == 12) scene_.at("fader").setColor({.rm = 0.4, .gm = 1.2, .bo = 40});
        if (frame == 20) scene_.at("fader").setColor({});
        if (frame == 33) scene_.at("words").setColor({.rm = 0, .gm = 0.5});
    }

private:
    Scene scene_{400, 200};
};

struct Size {
    int width, height;
};

TEST(Layers, DrawingThroughLayersMatchesDrawingAfreshOnEveryFrame) {
    for (const Size size : {Size{400, 200}, Size{700, 260}}) {
        LayeredScene layered;
        Scene& scene = layered.scene();
        Image target(size.width, size.height);
        Renderer renderer(scene.width(), scene.height());
        int composited = 0, fromBase = 0;
        for (int frame = 1; frame <= LayeredScene::kFrames; ++frame) {
            if (frame > 1) scene.stage().tick();
            layered.actOn(frame);
            renderer.draw(scene.stage(), target.surface(), size.width, size.height);
            composited += renderer.stats().layersComposited;
            fromBase += renderer.stats().fromBase;
            // Spare time without limit, so every layer wanted is ready for the next frame.
            renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10));

            Image fresh(size.width, size.height);
            Renderer plain(scene.width(), scene.height(), {.layers = false});
            plain.draw(scene.stage(), fresh.surface(), size.width, size.height);
            EXPECT_LE(largestDifference(target, fresh), 2) << size.width << "x" << size.height << ", frame " << frame;
        }
        EXPECT_GT(composited, 10) << "the layers were hardly used, so the comparison shows little";
        EXPECT_GT(fromBase, 10) << "the still base was hardly used";
        EXPECT_GT(renderer.layerBytes(), 0u);
    }
}

TEST(Layers, SpareTimeMakesLayersOnlyForWhatStaysStill) {
    LayeredScene layered;
    Scene& scene = layered.scene();
    Image target(400, 200);
    Renderer renderer(scene.width(), scene.height());
    const auto prepare = [&] { return renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10)); };
    renderer.draw(scene.stage(), target.surface(), 400, 200);
    EXPECT_FALSE(prepare()) << "nothing was still yet: the first frame has no frame before it";
    EXPECT_EQ(renderer.layerBytes(), 0u);
    scene.stage().tick();
    renderer.draw(scene.stage(), target.surface(), 400, 200);
    EXPECT_TRUE(renderer.prepare(Renderer::Clock::now())) << "no time given: none made, all left";
    EXPECT_EQ(renderer.layerBytes(), 0u);
    EXPECT_FALSE(prepare());
    const std::size_t made = renderer.layerBytes();
    EXPECT_GT(made, 0u);
    // The drifting spark changes every frame; the backdrop and the still glows are kept.
    scene.stage().tick();
    renderer.draw(scene.stage(), target.surface(), 400, 200);
    EXPECT_GT(renderer.stats().layersComposited + renderer.stats().fromBase, 0);
    EXPECT_FALSE(prepare());
    EXPECT_EQ(renderer.layerBytes(), made) << "the moving spark was kept as a layer";
}

// A root of 90 frames: twenty tiles under a tile that changes colour until frame 12 and twenty
// more over it; a glow (a panel) shown on frames 1 to 20 only; and a spark that drifts over
// the upper tiles on every frame, so that every frame draws something.
class PanelScene {
public:
    static constexpr int kFrames = 90;
    static constexpr int kPanelFrames = 20;

    PanelScene() {
        stage::Symbol& root = scene_.root();
        root.frameCount = kFrames;
        for (int i = 0; i < 41; ++i) {
            stage::Symbol& tile = scene_.box("tile" + std::to_string(i), 0, 0, 30, 30, {uint8_t(6 * i), 90, 200, 170});
            const stage::Transform at{.x = 9.0 * i, .y = 5.0 + 3 * (i % 20)};
            if (i != 5 && i != 20) {
                Scene::place(root, "", tile, at);
                continue;
            }
            stage::Symbol& holder = scene_.symbol("holder" + std::to_string(i));
            Scene::place(holder, "", tile);
            Scene::place(root, i == 5 ? "beneath" : "changing", holder, at);
        }
        stage::Symbol& glow = scene_.symbol("glow", stage::SymbolKind::Drawing);
        const stage::Paint warm = radial(100, 75, 100, {255, 220, 120, 255}, {255, 100, 0, 30});
        glow.primitives.push_back(ellipse(0, 0, 200, 150, warm));
        Scene::place(root, "panel", glow, {.x = 100, .y = 30});
        root.placements.back().span = {1, kPanelFrames};
        stage::Symbol& spark = scene_.box("spark", 0, 0, 12, 12, {255, 255, 255, 200});
        Scene::place(root, "", spark, {.x = 380, .y = 30});
        root.placements.back().keys.push_back({kFrames, {.x = 0, .y = 40}});
        scene_.launch();
    }

    Scene& scene() { return scene_; }
    void actOn(int frame) {
        if (frame < 12) scene_.at("changing").setColor({.rm = 0.1 * frame});
    }
    // A tile low in the list changes colour once in a while.
    void changeBeneath(int frame) { scene_.at("beneath").setColor({.gm = 0.05 * frame}); }

private:
    Scene scene_{400, 200};
};

TEST(Layers, WhatLeavesTheScreenIsGivenBack) {
    PanelScene panel;
    Scene& scene = panel.scene();
    Image target(400, 200);
    Renderer renderer(scene.width(), scene.height());
    std::size_t whileShown = 0;
    for (int frame = 1; frame <= PanelScene::kFrames; ++frame) {
        if (frame > 1) scene.stage().tick();
        renderer.draw(scene.stage(), target.surface(), 400, 200);
        renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10));
        if (frame == PanelScene::kPanelFrames) whileShown = renderer.layerBytes();
    }
    EXPECT_GE(whileShown, std::size_t(200 * 150 * 4)) << "the panel's glow was never kept, so nothing is shown";
    EXPECT_EQ(renderer.layerBytes(), 0u) << "the glow's layer outlived the panel by 70 frames";
}

TEST(Layers, TheBoundFollowsTheScreenUpToTheMostAllowed) {
    PanelScene panel;
    Scene& scene = panel.scene();
    const struct {
        int width, height;
        std::size_t bound;
    } cases[] = {{400, 200, 3 * 400 * 200 * 4}, {800, 400, 3 * 800 * 400 * 4}, {1600, 800, 5 << 20}};
    for (const auto& size : cases) {
        Image target(size.width, size.height);
        Renderer renderer(scene.width(), scene.height(), {.layerScreens = 3, .layerBytes = 5 << 20});
        renderer.draw(scene.stage(), target.surface(), size.width, size.height);
        EXPECT_EQ(renderer.layerBound(), size.bound) << size.width << "x" << size.height;
    }
}

// The base grows in place while it serves: with spare time cut short, frames meet it partly
// grown (rows above the line grown hold more runs than those below), and every frame still
// shows the pixels of a fresh drawing.
TEST(Layers, ABaseGrowingInPlaceServesWithTheRightPixels) {
    for (const int microseconds : {0, 30, 100, 300, 1000}) {
        PanelScene panel;
        Scene& scene = panel.scene();
        Image target(800, 400);
        Renderer renderer(scene.width(), scene.height());
        int fromBase = 0;
        for (int frame = 1; frame <= 40; ++frame) {
            if (frame > 1) scene.stage().tick();
            panel.actOn(frame);
            renderer.draw(scene.stage(), target.surface(), 800, 400);
            fromBase += renderer.stats().fromBase;
            renderer.prepare(Renderer::Clock::now() + std::chrono::microseconds(microseconds));
            const Image fresh = scene.draw(800, 400, {.layers = false});
            ASSERT_LE(largestDifference(target, fresh), 2) << microseconds << " us, frame " << frame;
        }
        if (microseconds >= 1000) {
            EXPECT_GT(fromBase, 5) << "the base hardly served";
        }
    }
}

// A change beneath the base's boundary repaints the base where it changed: the very next frame
// starts from the base again, with no spare time between, and shows a fresh drawing's pixels.
TEST(Layers, AChangeBeneathRepairsTheBaseInsteadOfDroppingIt) {
    PanelScene panel;
    Scene& scene = panel.scene();
    Image target(800, 400);
    Renderer renderer(scene.width(), scene.height());
    for (int frame = 1; frame <= 60; ++frame) {
        if (frame > 1) scene.stage().tick();
        panel.actOn(frame);
        const bool changed = frame > 30 && frame % 5 == 0;
        if (changed) panel.changeBeneath(frame);
        renderer.draw(scene.stage(), target.surface(), 800, 400);
        if (changed) {
            EXPECT_GT(renderer.stats().fromBase, 0) << "frame " << frame << ": the base was dropped";
        }
        // Spare time only until the base is made and grown; then none.
        renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(frame <= 30 ? 10 : 0));
        const Image fresh = scene.draw(800, 400, {.layers = false});
        ASSERT_LE(largestDifference(target, fresh), 2) << "frame " << frame;
    }
}

TEST(LayerCache, DropsTheLayerUsedLongestAgoAndNeverOneOnTheScreen) {
    const stage::Primitive shapes[4]{};
    const auto key = [&](int i) { return LayerKey{&shapes[i], 1, {1, 0, 0, 1, 0, 0}, {}}; };
    const PixelRect tenByTen{0, 0, 10, 10};  // 400 bytes
    LayerCache cache(1000);
    ASSERT_NE(cache.start(key(0), tenByTen, 1), nullptr);
    ASSERT_NE(cache.start(key(1), tenByTen, 2), nullptr);
    EXPECT_EQ(cache.bytes(), 800u);
    cache.find(key(0))->rowsDone = 10;
    EXPECT_NE(cache.use(key(0), 3), nullptr) << "a complete layer is found";
    EXPECT_EQ(cache.use(key(1), 3), nullptr) << "a layer not yet made is not used";

    // Frame 4: key 1 was used longest ago (frame 3 for both, then key 0 again).
    cache.use(key(0), 4);
    ASSERT_NE(cache.start(key(2), tenByTen, 5), nullptr);
    EXPECT_TRUE(cache.holds(key(0)));
    EXPECT_FALSE(cache.holds(key(1)));
    EXPECT_EQ(cache.bytes(), 800u);

    // Everything kept is used in frame 6: nothing may go, so the new layer is not made.
    cache.use(key(0), 6);
    cache.use(key(2), 6);
    EXPECT_EQ(cache.start(key(3), tenByTen, 6), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.start(key(3), {0, 0, 20, 20}, 7), nullptr) << "larger than the bound itself";
    EXPECT_EQ(cache.size(), 2u);
}

TEST(LayerCache, GivesBackWhatWasNotUsedAndFitsUnderANewBound) {
    const stage::Primitive shapes[4]{};
    const auto key = [&](int i) { return LayerKey{&shapes[i], 1, {1, 0, 0, 1, 0, 0}, {}}; };
    LayerCache cache(10000);
    for (int i = 0; i < 4; ++i) ASSERT_NE(cache.start(key(i), {0, 0, 10, 10}, std::uint64_t(i + 1)), nullptr);
    cache.dropUnusedSince(3);
    EXPECT_FALSE(cache.holds(key(0)));
    EXPECT_FALSE(cache.holds(key(1)));
    EXPECT_TRUE(cache.holds(key(2)));
    EXPECT_TRUE(cache.holds(key(3)));
    EXPECT_EQ(cache.bytes(), 800u);

    cache.use(key(2), 9);
    cache.setBound(500);
    EXPECT_TRUE(cache.holds(key(2))) << "the layer used last stays";
    EXPECT_FALSE(cache.holds(key(3)));
    EXPECT_EQ(cache.bytes(), 400u);
    EXPECT_EQ(cache.bound(), 500u);
}

}  // namespace
}  // namespace render::testing
