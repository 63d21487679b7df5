// Shapes, paths, strokes, gradients, pictures, sliders, transforms down the tree, visibility
// and the stretch of the stage over windows of other proportions.
#include <gtest/gtest.h>

#include <filesystem>

#include "scene.h"

namespace render::testing {
namespace {

// Pixels on a softened edge blend with what lies behind them and can fall outside the tolerance of
// near, so the points probed below keep clear of the edges.
bool isRed(const stage::Rgba& c) { return near(c, kRed); }
bool isWhite(const stage::Rgba& c) { return near(c, kWhite); }

struct PathCase {
    const char* data;
    int insideX, insideY;
    int outsideX, outsideY;
};

TEST(Drawing, FillsPathsOfEveryCommandAbsoluteAndRelative) {
    // The straight cases but the triangle all describe the square from 10 to 60, written with
    // implied lines after a move, H and V, commas, missing spaces or exponents. The cubic peaks at
    // y 15 and both quadratics at y 10, halfway across. After "M 80 80 Z" the current point is
    // 80,80 again, so the relative move by -70 reaches 10,10. In the last case the unreadable
    // number ends the path, and the square before it is still filled.
    const PathCase cases[] = {
        {"M 10 10 L 60 10 L 60 60 L 10 60 Z", 35, 35, 70, 35},
        {"m 10 10 h 50 v 50 h -50 z", 35, 35, 70, 35},
        {"M10,10H60V60H10Z", 35, 35, 35, 65},
        {"M 10 10 60 10 60 60 10 60 Z", 35, 35, 5, 35},
        {"m 10 10 50 0 0 50 -50 0 z", 35, 35, 35, 5},
        {"M 10 60 L 35 10 L 60 60 Z", 35, 45, 15, 15},
        {"M 10 60 C 10 0 60 0 60 60 Z", 35, 40, 12, 15},
        {"M 10 60 Q 35 -40 60 60 Z", 35, 30, 12, 20},
        {"m 10 60 q 25 -100 50 0 z", 35, 30, 12, 20},
        {"M 80 80 Z m -70 -70 h 50 v 50 h -50 z", 35, 35, 70, 35},
        {"M1e1 1e1L6e1 10 60 60 10 60z", 35, 35, 70, 35},
        {"M 10 10 L 60 10 L 60 60 L 10 60 Z L 1000 oops", 35, 35, 70, 35},
    };
    for (const PathCase& c : cases) {
        Scene scene;
        stage::Symbol& drawing = scene.symbol("shape", stage::SymbolKind::Drawing);
        drawing.primitives.push_back(Scene::path(c.data, solid(kRed)));
        Scene::place(scene.root(), "", drawing);
        scene.launch();
        const Image image = scene.draw();
        EXPECT_TRUE(isRed(image.at(c.insideX, c.insideY))) << c.data << " at inside point " << c.insideX << "," << c.insideY;
        EXPECT_TRUE(isWhite(image.at(c.outsideX, c.outsideY)))
            << c.data << " at outside point " << c.outsideX << "," << c.outsideY;
    }
}

TEST(Drawing, EllipsesAndRoundedRectanglesKeepTheirCornersEmpty) {
    Scene scene;
    stage::Symbol& drawing = scene.symbol("shapes", stage::SymbolKind::Drawing);
    stage::Primitive ellipse = Scene::rect(10, 10, 60, 40, solid(kRed));
    // An ellipse takes its box from the same fields as a rectangle, so changing the kind is
    // enough. Here the centre is 40,30 and the radii are 30 and 20.
    ellipse.kind = stage::Primitive::Kind::Ellipse;
    drawing.primitives.push_back(ellipse);
    stage::Primitive rounded = Scene::rect(100, 10, 60, 60, solid(kBlue));
    // The corner's arc has its centre at 120,30. The pixel at 102,12 is about 25 away from it,
    // beyond the radius of 20, while 130,12 lies under the straight part of the top edge and is
    // filled.
    rounded.radius = 20;
    drawing.primitives.push_back(rounded);
    Scene::place(scene.root(), "", drawing);
    scene.launch();
    const Image image = scene.draw();
    EXPECT_TRUE(isRed(image.at(40, 30)));
    EXPECT_TRUE(isRed(image.at(12, 30)));
    EXPECT_TRUE(isWhite(image.at(13, 13)));
    EXPECT_TRUE(near(image.at(130, 40), kBlue));
    EXPECT_TRUE(near(image.at(130, 12), kBlue));
    EXPECT_TRUE(isWhite(image.at(102, 12)));
}

TEST(Drawing, StrokesFollowTheOutlineAndLeaveAnUnfilledInsideEmpty) {
    Scene scene;
    stage::Symbol& drawing = scene.symbol("frame", stage::SymbolKind::Drawing);
    // The empty paint leaves the path without a fill, so only the stroke may colour anything.
    stage::Primitive square = Scene::path("M 20 20 H 80 V 80 H 20 Z", stage::Paint{});
    square.stroke = solid(kBlue);
    // The stroke is centred on the outline, three pixels to each side. The top edge at y 20 thus
    // covers 17 to 23, and 50,26 inside the square must stay white.
    square.strokeWidth = 6;
    drawing.primitives.push_back(square);
    Scene::place(scene.root(), "", drawing);
    scene.launch();
    const Image image = scene.draw(200, 100);
    EXPECT_TRUE(near(image.at(50, 20), kBlue));
    EXPECT_TRUE(near(image.at(80, 50), kBlue));
    EXPECT_TRUE(isWhite(image.at(50, 50)));
    EXPECT_TRUE(isWhite(image.at(50, 26)));
}

TEST(Drawing, GradientsRunFromTheirFirstToTheirLastStop) {
    Scene scene;
    stage::Paint linear;
    linear.kind = stage::Paint::Kind::Linear;
    linear.x0 = 0;
    linear.x1 = 100;
    linear.stops = {{0, kRed}, {1, kBlue}};
    stage::Paint radial;
    radial.kind = stage::Paint::Kind::Radial;
    // Both circles share one centre and the inner one has radius 0, so the colour depends on the
    // distance from 150,50 alone.
    radial.x0 = radial.x1 = 150;
    radial.y0 = radial.y1 = 50;
    radial.r0 = 0;
    radial.r1 = 50;
    radial.stops = {{0, kBlue}, {1, kRed}};
    stage::Symbol& drawing = scene.symbol("ramps", stage::SymbolKind::Drawing);
    drawing.primitives.push_back(Scene::rect(0, 0, 100, 100, linear));
    drawing.primitives.push_back(Scene::rect(100, 0, 100, 100, radial));
    Scene::place(scene.root(), "", drawing);
    scene.launch();
    const Image image = scene.draw();
    // A pixel is sampled at its centre, so even the first column is slightly past the first stop,
    // by half a hundredth of the way or about 1.3 levels. The centre of the radial gradient is off
    // by about 3.6 levels for the same reason, which the tolerance of 4 takes in.
    EXPECT_TRUE(near(image.at(0, 50), kRed, 4));
    EXPECT_TRUE(near(image.at(99, 50), kBlue, 4));
    EXPECT_TRUE(near(image.at(50, 50), {128, 0, 127, 255}, 4)) << image.at(50, 50);
    EXPECT_TRUE(near(image.at(150, 50), kBlue, 4));
    // This corner is about 69 from the centre, past the outer radius of 50, so it shows that the
    // last stop's colour carries on beyond the circle.
    EXPECT_TRUE(near(image.at(101, 1), kRed, 4));
}

struct PlacedCase {
    const char* name;
    stage::Transform transform;
    int insideX, insideY;
    int outsideX, outsideY;
};

TEST(Drawing, PlacesChildrenWithTranslationScaleAndRotation) {
    // The bar is 10 wide and 40 high, and it is placed by its top left corner. Scaled, it covers
    // 50 to 70 by 20 to 80. Turned clockwise by 90 degrees about 100,10, its length points left,
    // so it covers 60 to 100 by 10 to 20. A scale of -1 mirrors it to 90 to 100 on the left of its
    // position.
    const PlacedCase cases[] = {
        {"translated", {.x = 50, .y = 20}, 55, 25, 45, 25},
        {"scaled 2 by 1.5", {.x = 50, .y = 20, .scaleX = 2, .scaleY = 1.5}, 65, 75, 72, 45},
        {"scaled, below the scaled height", {.x = 50, .y = 20, .scaleX = 2, .scaleY = 1.5}, 65, 75, 65, 85},
        {"rotated a quarter turn clockwise", {.x = 100, .y = 10, .rotation = 90}, 95, 12, 105, 12},
        {"rotated, along the turned length", {.x = 100, .y = 10, .rotation = 90}, 65, 15, 95, 25},
        {"flipped", {.x = 100, .y = 50, .scaleX = -1}, 95, 55, 105, 55},
    };
    for (const PlacedCase& c : cases) {
        Scene scene;
        // The bar sits in a clip of its own and the transform is put on that clip, so the cases
        // check that a parent's placement reaches the drawing inside it.
        stage::Symbol& holder = scene.symbol("holder");
        Scene::place(holder, "", scene.box("bar", 0, 0, 10, 40, kRed));
        Scene::place(scene.root(), "placed", holder, c.transform);
        scene.launch();
        const Image image = scene.draw();
        EXPECT_TRUE(isRed(image.at(c.insideX, c.insideY))) << c.name << " inside";
        EXPECT_TRUE(isWhite(image.at(c.outsideX, c.outsideY))) << c.name << " outside";
    }
}

TEST(Drawing, ComposesTransformsAndOpacityDownTheTree) {
    Scene scene;
    stage::Symbol& inner = scene.symbol("inner");
    Scene::place(inner, "", scene.box("square", 0, 0, 10, 10, kRed), {.alpha = 0.5});
    stage::Symbol& outer = scene.symbol("outer");
    Scene::place(outer, "in", inner, {.x = 5, .y = 5, .alpha = 0.5});
    Scene::place(scene.root(), "out", outer, {.x = 20, .y = 20, .scaleX = 2, .scaleY = 2});
    scene.launch();
    const Image image = scene.draw();
    // The square lands at 30..50 both ways, with opacity 0.25 over white.
    EXPECT_TRUE(near(image.at(40, 40), {255, 191, 191, 255})) << image.at(40, 40);
    // The inner offset of 5 is doubled by the outer scale, which puts the left edge at 20 + 2 * 5
    // = 30. An offset left unscaled would start the square at 25 and colour this pixel.
    EXPECT_TRUE(isWhite(image.at(28, 40)));
    EXPECT_TRUE(isWhite(image.at(52, 40)));
}

TEST(Drawing, MovesChildrenBetweenTransformKeysWithTheParentsFrame) {
    Scene scene;
    stage::Symbol& root = scene.root();
    root.frameCount = 3;
    Scene::place(root, "mover", scene.box("square", 0, 0, 10, 10, kRed));
    root.placements.back().keys.push_back({3, {.x = 100}});
    stage::Stage& stage = scene.launch();
    // One tick leads from frame 1 to frame 2, halfway between the keys at 0 and 100, so the square
    // stands at 50 to 60. Its old place at 5,5 must be empty.
    stage.tick();
    const Image image = scene.draw();
    EXPECT_TRUE(isRed(image.at(55, 5)));
    EXPECT_TRUE(isWhite(image.at(5, 5)));
}

TEST(Drawing, LeavesOutHiddenClipsWithEverythingInThem) {
    Scene scene;
    stage::Symbol& inner = scene.symbol("inner");
    Scene::place(inner, "", scene.box("square", 0, 0, 20, 20, kRed));
    stage::Symbol& outer = scene.symbol("outer");
    Scene::place(outer, "", scene.box("frame", 0, 0, 60, 60, kBlue));
    Scene::place(outer, "in", inner, {.x = 20, .y = 20});
    Scene::place(scene.root(), "out", outer, {.x = 10, .y = 10});
    scene.launch();

    // The blue frame covers 10 to 70 and the red square 30 to 50, so 40,40 lies on both. Hiding
    // the child alone has to uncover the blue beneath it.
    scene.at("out/in").hide();
    Image image = scene.draw();
    EXPECT_TRUE(near(image.at(40, 40), kBlue)) << "hidden child";
    scene.at("out").hide();
    image = scene.draw();
    EXPECT_TRUE(isWhite(image.at(40, 40))) << "hidden parent";
    EXPECT_TRUE(isWhite(image.at(15, 15))) << "hidden parent";
    scene.at("out").show();
    // The child was hidden by its own call, so it gets its own call to show it again besides the
    // one for its parent.
    scene.at("out/in").show();
    image = scene.draw();
    EXPECT_TRUE(isRed(image.at(40, 40))) << "shown again";
}

TEST(Drawing, StretchesTheStageOverTheWholeWindowFromTheTopLeft) {
    struct Window {
        int w, h;
    };
    // The three windows give factors of 2 by 4, 0.5 by 3 and 3 by 1. The two directions are scaled
    // independently, without bars at the sides, so the last pixel of each window must belong to
    // the red corner.
    for (const Window window : {Window{400, 400}, Window{100, 300}, Window{600, 100}}) {
        Scene scene(200, 100);
        Scene::place(scene.root(), "", scene.box("corner", 180, 80, 20, 20, kRed));
        Scene::place(scene.root(), "", scene.box("origin", 0, 0, 20, 20, kBlue));
        scene.launch();
        const Image image = scene.draw(window.w, window.h);
        const double sx = window.w / 200.0, sy = window.h / 100.0;
        // Stage points are turned into window pixels by cutting off the fraction: in the window of
        // 100 by 300 the point 175,85 becomes 87,255, just left of the red corner that starts at
        // 90.
        const auto at = [&](double x, double y) { return image.at(int(x * sx), int(y * sy)); };
        const std::string size = std::to_string(window.w) + "x" + std::to_string(window.h);
        EXPECT_TRUE(isRed(image.at(window.w - 1, window.h - 1))) << size;
        EXPECT_TRUE(isRed(at(185, 85))) << size;
        EXPECT_TRUE(isWhite(at(175, 85))) << size;
        EXPECT_TRUE(isWhite(at(185, 75))) << size;
        EXPECT_TRUE(near(image.at(0, 0), kBlue)) << size;
        EXPECT_TRUE(near(at(15, 15), kBlue)) << size;
    }
}

TEST(Drawing, DrawsPicturesStretchedToTheirSizeAndMissingOnesAsNothing) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "render-drawing-picture";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "red.png").string();
    {
        Image red(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) red.mark(x, y, kRed);
        // The file has to be there for the rest to mean anything, so a failed write ends the test
        // here.
        ASSERT_EQ(cairo_surface_write_to_png(red.surface(), file.c_str()), CAIRO_STATUS_SUCCESS);
    }
    Scene scene;
    stage::Symbol& picture = scene.symbol("picture", stage::SymbolKind::Bitmap);
    // The picture has 2 by 2 pixels and is shown at 40 by 20, covering 10 to 50 by 10 to 30. At
    // its own size it would end at 12,12, and the first red probe below would find white.
    picture.bitmap = {file, 40, 20};
    stage::Symbol& missing = scene.symbol("missing", stage::SymbolKind::Bitmap);
    // No file of this name is written to the folder. The scene must still launch and draw, with
    // nothing shown in that place.
    missing.bitmap = {(folder / "none.png").string(), 40, 20};
    Scene::place(scene.root(), "", picture, {.x = 10, .y = 10});
    Scene::place(scene.root(), "", missing, {.x = 100, .y = 10});
    scene.launch();
    const Image image = scene.draw();
    // The folder goes only after the scene has been drawn, because the picture's file must exist
    // whenever it is read.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(isRed(image.at(12, 12)));
    EXPECT_TRUE(isRed(image.at(48, 28)));
    EXPECT_TRUE(isWhite(image.at(52, 20)));
    EXPECT_TRUE(isWhite(image.at(30, 32)));
    EXPECT_TRUE(isWhite(image.at(120, 20)));
}

TEST(Drawing, DrawsTheSliderThumbAtItsValue) {
    Scene scene;
    stage::Symbol& slider = scene.symbol("volume", stage::SymbolKind::Slider);
    slider.slider = {.w = 200, .h = 20, .minimum = 0, .maximum = 1, .value = 0.25, .track = kBlue, .thumb = kRed};
    Scene::place(scene.root(), "volume", slider, {.y = 40});
    scene.launch();
    // The thumb's centre travels from 10 to 190.
    Image image = scene.draw();
    // With a travel of 180 the thumb's centre is at 10 + 0.25 * 180 = 55, and at a value of 0.75
    // it is at 145. The two probes therefore swap their colours when the value changes.
    EXPECT_TRUE(isRed(image.at(55, 50)));
    EXPECT_TRUE(near(image.at(145, 50), kBlue));
    // The slider takes up y 40 to 60, but its track is thinner than that: blue in the middle at y
    // 50 and nothing at y 42.
    EXPECT_TRUE(isWhite(image.at(145, 42)));
    scene.at("volume").setSliderValue(0.75);
    image = scene.draw();
    EXPECT_TRUE(near(image.at(55, 50), kBlue));
    EXPECT_TRUE(isRed(image.at(145, 50)));
}

}  // namespace
}  // namespace render::testing
