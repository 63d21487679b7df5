// What the frame logic asks of a painter, read from the recording painter: the operations for
// a gradient under a fade, the clip of a damaged rectangle, layers made offscreen and then
// composited by their handles, text with its caret, and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "render/frame_renderer.h"
#include "render/recording_painter.h"
#include "render_core/stage_scene.h"

namespace render::testing {
namespace {

using Log = std::vector<std::string>;

// Whether `wanted` appears in `log` as consecutive lines.
bool containsRun(const Log& log, const Log& wanted) {
    return std::search(log.begin(), log.end(), wanted.begin(), wanted.end()) != log.end();
}

bool containsLine(const Log& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

std::string joined(const Log& log) {
    std::string out;
    for (const std::string& line : log) out += line + "\n";
    return out;
}

class Recorded : public ::testing::Test {
protected:
    // A live clip named `name` on the root showing `look`, so a test can change it.
    void placeClip(const std::string& name, const stage::Symbol& look, stage::Transform transform = {}) {
        stage::Symbol& clip = scene_.symbol(name);
        StageScene::place(clip, "", look);
        StageScene::place(scene_.root(), name, clip, transform);
    }

    const std::vector<PixelRect>& draw() { return renderer_.draw(scene_.stage(), *target_, 200, 100); }

    StageScene scene_{200, 100};
    RecordingDevice device_;
    FrameRenderer renderer_{device_, 200, 100};
    std::unique_ptr<RecordingSurface> target_ = device_.target(200, 100);
};

TEST_F(Recorded, AGradientUnderAFadeIsTracedFilledAndMappedStopByStop) {
    stage::Symbol& look = scene_.symbol("look", stage::SymbolKind::Drawing);
    look.primitives.push_back(StageScene::rect(10, 10, 50, 40, gradient(stage::Paint::Kind::Linear)));
    placeClip("faded", look, {.x = 20, .alpha = 0.5});
    scene_.launch();
    draw();
    const Log log = device_.take();
    EXPECT_TRUE(containsRun(log, {"matrix 1 0 0 1 20 0", "newPath", "moveTo 10 10", "lineTo 60 10", "lineTo 60 50",
                                  "lineTo 10 50", "closePath", "linear 10 0 60 0 | 0 1 0 0 0.5 | 1 0 0 1 0.5", "fill",
                                  "newPath"}))
        << joined(log);
    EXPECT_FALSE(containsLine(log, "stroke")) << "no stroke was authored";
}

TEST_F(Recorded, TheFirstFrameStartsFromTheBackgroundOverTheWholeTarget) {
    StageScene::place(scene_.root(), "box", scene_.box("boxLook", 10, 10, 20, 20, kRed));
    scene_.launch();
    draw();
    const Log log = device_.take();
    ASSERT_GE(log.size(), 8u) << joined(log);
    EXPECT_TRUE(containsRun(log, {"save", "matrix 1 0 0 1 0 0", "newPath", "rectangle 0 0 200 100", "clip", "newPath",
                                  "fillClip 1 1 1 1"}))
        << joined(log);
    EXPECT_EQ(log.back(), "flush");
}

// A rectangle away from the left edge is painted on a scratch surface under a clip a little
// wider, and only the rectangle itself is copied onto the target; nothing outside it is drawn.
TEST_F(Recorded, ADamagedRectangleClipsTheFrameToItself) {
    placeClip("left", scene_.box("leftLook", 10, 20, 40, 40, kRed));
    placeClip("right", scene_.box("rightLook", 120, 20, 40, 40, kBlue));
    scene_.launch();
    draw();
    device_.take();
    scene_.at("right").setColor({.rm = 0.5});
    const std::vector<PixelRect> damage = draw();
    ASSERT_EQ(damage, (std::vector<PixelRect>{{118, 18, 44, 44}}));
    const Log log = device_.take();
    EXPECT_TRUE(containsRun(log, {"createSurface #2 200x100", "paintOn #2", "save", "matrix 1 0 0 1 0 0", "newPath",
                                  "rectangle 116 18 46 44", "clip"}))
        << joined(log);
    EXPECT_TRUE(containsRun(log, {"save", "matrix 1 0 0 1 0 0", "newPath", "rectangle 118 18 44 44", "clip", "newPath",
                                  "copySurface #2", "restore", "flush"}))
        << joined(log);
    EXPECT_TRUE(containsLine(log, "moveTo 120 20")) << "the changed box is painted again";
    EXPECT_FALSE(containsLine(log, "moveTo 10 20")) << "the box outside the damage is not";
}

TEST_F(Recorded, ACostlyShapeIsMadeOffscreenOnceAndThenCompositedByItsHandle) {
    stage::Symbol& glow = scene_.symbol("glow", stage::SymbolKind::Drawing);
    glow.primitives.push_back(StageScene::rect(0, 0, 100, 80, gradient(stage::Paint::Kind::Radial)));
    StageScene::place(scene_.root(), "glow", glow, {.x = 50, .y = 10});
    scene_.launch();
    draw();
    renderer_.invalidate();
    draw();  // a layer is made only for what stayed as it was from one frame to the next
    device_.take();
    EXPECT_FALSE(renderer_.prepare(FrameRenderer::Clock::now() + std::chrono::seconds(10)));
    const Log made = device_.take();
    // Made in its own surface, the glow moved by the layer's place on the target.
    EXPECT_TRUE(containsRun(made, {"createSurface #2 104x84", "paintOn #2"})) << joined(made);
    EXPECT_TRUE(containsLine(made, "matrix 1 0 0 1 2 2")) << joined(made);
    EXPECT_TRUE(containsLine(made, "radial")) << joined(made);

    renderer_.invalidate();
    draw();
    const Log next = device_.take();
    EXPECT_TRUE(containsRun(next, {"save", "matrix 1 0 0 1 0 0", "drawSurface #2 48 8 1", "restore"})) << joined(next);
    EXPECT_FALSE(containsLine(next, "radial")) << "the layer stands in for the paint";
}

TEST_F(Recorded, AFocusedTextIsDrawnWithItsCaretWhereTheMeasuresPutIt) {
    stage::TextDef def;
    def.text = "Hello";
    def.x = 0;
    def.y = 0;
    def.w = 150;
    def.h = 30;
    def.size = 20;  // the recording measure: 10 units a character
    StageScene::place(scene_.root(), "field", scene_.text("field", def), {.x = 10, .y = 5});
    scene_.launch();
    renderer_.setFocus(scene_.at("field").id(), 3);
    draw();
    const Log log = device_.take();
    EXPECT_TRUE(containsRun(log, {"color 1 1 1 1", "drawText \"Hello\" 0 0", "rectangle 30 0 1.42857 20", "fill"}))
        << joined(log);
}

// The marked word's box comes from the text layout's own geometry, so a painter whose text
// engine measures the words as the desktop's does marks the same box.
TEST_F(Recorded, TheMarkedWordIsBoxedWhereTheLayoutPutsIt) {
    scene_.launchedField("Hello world").setHighlight({6, 11});  // "world": 60 to 110 at size 20
    draw();
    const Log log = device_.take();
    EXPECT_TRUE(containsRun(log, {"save", "moveTo 109 0", "arc 109 4 4 -1.5708 0", "arc 109 16 4 0 1.5708",
                                  "arc 61 16 4 1.5708 3.14159", "arc 61 4 4 3.14159 4.71239", "closePath",
                                  "color 1 0.78 0.2 0.38", "fill", "newPath", "rectangle 60 17 50 3",
                                  "color 1 0.78 0.2 0.95", "fill", "newPath", "restore", "color 1 1 1 1",
                                  "drawText \"Hello world\" 0 0"}))
        << joined(log);
}

TEST_F(Recorded, PicturesAreDrawnWithTheirFadeOrRecolouredAndMissingOnesNotAtAll) {
    stage::Symbol& picture = scene_.symbol("picture", stage::SymbolKind::Bitmap);
    picture.bitmap = {"/pictures/face.png", 40, 20};
    stage::Symbol& gone = scene_.symbol("gone", stage::SymbolKind::Bitmap);
    gone.bitmap = {"/pictures/gone.png", 40, 20};
    device_.missing("/pictures/gone.png");
    placeClip("faded", picture, {.alpha = 0.25});
    StageScene::place(scene_.root(), "gone", gone, {.x = 100});
    scene_.launch();
    draw();
    const Log faded = device_.take();
    EXPECT_TRUE(containsRun(faded, {"loadImage #2 /pictures/face.png", "save", "newPath", "rectangle 0 0 40 20", "clip",
                                    "newPath", "scale 10 5", "drawImage #2 0.25", "restore"}))
        << joined(faded);
    EXPECT_EQ(std::count_if(faded.begin(), faded.end(), [](const std::string& l) { return l.rfind("drawImage", 0) == 0; }),
              1)
        << "the missing picture draws nothing";

    scene_.at("faded").setColor({.rm = 0, .ro = 255});
    draw();
    const Log tinted = device_.take();
    EXPECT_TRUE(containsLine(tinted, "imageFrom #3")) << joined(tinted);
    EXPECT_TRUE(containsLine(tinted, "drawImage #3 1")) << joined(tinted);
}

}  // namespace
}  // namespace render::testing
