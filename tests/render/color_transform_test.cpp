// Colour transforms on drawn pixels: each channel becomes authored * multiplier + offset,
// limited to 0..255, on fills, gradients, text and pictures; nested clips apply the inner
// transform first, each level limited on its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/color_chain.h"
#include "scene.h"

namespace render::testing {
namespace {

// Builds small scenes, sets colour transforms on their clips and compares drawn pixels with values
// worked out by hand. multipliers() and offsets() make the transforms, and the case tables pair
// them with an authored colour and the expected result. The usual path is to place a drawing in a
// holder, place that on the root under a name, launch the scene, set the colour through that name
// and draw. One test skips the drawing and asks ColorChain for the mapped gradient stops.
stage::ColorTransform multipliers(double r, double g, double b, double a = 1) {
    stage::ColorTransform t;
    t.rm = r;
    t.gm = g;
    t.bm = b;
    t.am = a;
    return t;
}

// Takes the transform by value and gives back the changed copy, so it can wrap multipliers(); the
// multipliers and the alpha offset stay as they came.
stage::ColorTransform offsets(stage::ColorTransform t, double r, double g, double b) {
    t.ro = r;
    t.go = g;
    t.bo = b;
    return t;
}

constexpr stage::Rgba grey(std::uint8_t v) { return {v, v, v, 255}; }

// Serves fills and pictures alike; the expected colour is the pixel after blending onto the
// background.
struct FillCase {
    const char* name;
    stage::Rgba authored;
    stage::ColorTransform color;
    stage::Rgba expected;
};

TEST(ColorTransform, MapsEveryChannelOfAFillAndLimitsIt) {
    // For the orange swatch 255 * 0.996 = 253.98, 255 * 0.478 = 121.89 and 255 * 0.082 = 20.91,
    // which round to 254, 122 and 21. In the offset case 100 - 200 is limited to 0 and 100 + 400
    // to 255. Half alpha keeps red at 255 and lets 127.5 of the white through in green and blue.
    const FillCase cases[] = {
        {"orange swatch on white", kWhite, multipliers(0.996, 0.478, 0.082), {254, 122, 21, 255}},
        {"huge red multiplier on white", kWhite, multipliers(16711680, 1, 1), kWhite},
        {"huge red multiplier on grey 30", grey(30), multipliers(16711680, 1, 1), {255, 30, 30, 255}},
        {"times ten on grey 30", grey(30), multipliers(10, 10, 10), kWhite},
        {"times ten on grey 20", grey(20), multipliers(10, 10, 10), grey(200)},
        {"times ten on black", kBlack, multipliers(10, 10, 10), kBlack},
        {"half plus 100 on grey 100", grey(100), offsets(multipliers(0.5, 0.5, 0.5), 100, 100, 100), grey(150)},
        {"offset below zero", grey(100), offsets(multipliers(1, 1, 1), -200, 0, 400), {0, 100, 255, 255}},
        {"half alpha on red over white", kRed, multipliers(1, 1, 1, 0.5), {255, 128, 128, 255}},
    };
    for (const FillCase& c : cases) {
        Scene scene;
        stage::Symbol& holder = scene.symbol("holder");
        Scene::place(holder, "", scene.box("square", 0, 0, 40, 40, c.authored));
        Scene::place(scene.root(), "tinted", holder, {.x = 20, .y = 20});
        scene.launch();
        scene.at("tinted").setColor(c.color);
        // The square covers 20 to 60 both ways, so this pixel is far from any blended edge.
        const stage::Rgba centre = scene.draw().at(40, 40);
        EXPECT_TRUE(near(centre, c.expected)) << c.name << ": got " << centre << ", expected " << c.expected;
    }
}

struct NestedCase {
    const char* name;
    stage::Rgba authored;
    stage::ColorTransform inner, outer;
    stage::Rgba expected;
};

TEST(ColorTransform, NestedClipsApplyTheInnerTransformFirstEachLimited) {
    // The first case gives 30 * 10 = 300, limited to 255, then halved to 127.5; multiplying the
    // factors together first would give 30 * 5 = 150. In the last one 0 + 100 is halved to 50,
    // while an offset after the multiplier would leave 100.
    const NestedCase cases[] = {
        {"inner x10 limits before outer halves", grey(30), multipliers(10, 10, 10), multipliers(0.5, 0.5, 0.5), grey(128)},
        {"inner halves, outer doubles back", kWhite, multipliers(0.5, 0.5, 0.5), multipliers(2, 2, 2), kWhite},
        {"inner doubles into the limit, outer halves", kWhite, multipliers(2, 2, 2), multipliers(0.5, 0.5, 0.5), grey(128)},
        {"inner offset before outer multiplier", kBlack, offsets(multipliers(1, 1, 1), 100, 100, 100),
         multipliers(0.5, 0.5, 0.5), grey(50)},
    };
    for (const NestedCase& c : cases) {
        Scene scene;
        stage::Symbol& inner = scene.symbol("inner");
        Scene::place(inner, "", scene.box("square", 0, 0, 40, 40, c.authored));
        stage::Symbol& outer = scene.symbol("outer");
        Scene::place(outer, "in", inner);
        Scene::place(scene.root(), "out", outer, {.x = 20, .y = 20});
        scene.launch();
        // The path is made of the instance names given to place(), not of the symbols' names.
        scene.at("out/in").setColor(c.inner);
        scene.at("out").setColor(c.outer);
        const stage::Rgba centre = scene.draw().at(40, 40);
        EXPECT_TRUE(near(centre, c.expected)) << c.name << ": got " << centre << ", expected " << c.expected;
    }
}

TEST(ColorTransform, GradientsFollowTheLimitsBetweenTheirStops) {
    Scene scene;
    stage::Paint ramp;
    ramp.kind = stage::Paint::Kind::Linear;
    ramp.x0 = 0;
    ramp.x1 = 200;
    ramp.stops = {{0, kBlack}, {1, kWhite}};
    stage::Symbol& drawing = scene.symbol("ramp", stage::SymbolKind::Drawing);
    drawing.primitives.push_back(Scene::rect(0, 0, 200, 100, ramp));
    stage::Symbol& holder = scene.symbol("holder");
    Scene::place(holder, "", drawing);
    Scene::place(scene.root(), "tinted", holder);
    scene.launch();
    scene.at("tinted").setColor(multipliers(10, 10, 10));
    const Image image = scene.draw();
    // Times ten, the ramp meets the limit where the authored value is 25.5, at x = 20, so the
    // points up to 19 lie on the steep part and the rest on the flat one. Limiting just the two
    // end stops would leave about 13 at x = 10 instead of 134.
    for (const int x : {2, 5, 10, 15, 19, 30, 100, 190}) {
        // Half a pixel is added to take the ramp's value at the pixel's centre.
        const double authored = 255.0 * (x + 0.5) / 200;
        const int expected = int(std::lround(std::min(255.0, authored * 10)));
        EXPECT_NEAR(image.at(x, 50).g, expected, 3) << "x=" << x;
    }
}

TEST(ColorTransform, AddsGradientStopsWhereALimitCutsTheRamp) {
    const ColorLevel times4{multipliers(4, 1, 1), 1};
    const std::vector<stage::GradientStop> stops{{0, kBlack}, {1, kWhite}};
    const std::vector<MappedStop> mapped = ColorChain(&times4, 1).mapStops(stops);
    // Red runs from 0 to 1020 and passes 255 a quarter of the way, where a third stop is needed;
    // green is not limited and has its plain 255 * 0.25 = 63.75 there. The assertion also guards
    // the indexing below.
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_DOUBLE_EQ(mapped[1].offset, 0.25);
    EXPECT_DOUBLE_EQ(mapped[1].color[0], 255);
    EXPECT_DOUBLE_EQ(mapped[1].color[1], 63.75);
    EXPECT_DOUBLE_EQ(mapped[2].color[0], 255);
}

struct TextCase {
    const char* name;
    stage::Rgba authored;
    stage::ColorTransform color;
    stage::Rgba expected;  // where a glyph covers its pixel fully
};

TEST(ColorTransform, ColoursTextLikeEveryOtherPixel) {
    const TextCase cases[] = {
        {"white text, orange swatch", kWhite, multipliers(0.996, 0.478, 0.082), {254, 122, 21, 255}},
        {"white text, huge red multiplier", kWhite, multipliers(16711680, 1, 1), kWhite},
        {"grey 30 text, times ten", grey(30), multipliers(10, 10, 10), kWhite},
        {"grey 30 text, untouched", grey(30), multipliers(1, 1, 1), grey(30)},
    };
    for (const TextCase& c : cases) {
        Scene scene;
        stage::TextDef def;
        // A bold H at size 80 has strokes wide enough to cover some pixels fully.
        def.text = "H";
        def.x = 10;
        def.y = 0;
        def.w = 150;
        def.h = 100;
        def.size = 80;
        def.bold = true;
        def.color = c.authored;
        stage::Symbol& holder = scene.symbol("holder");
        Scene::place(holder, "field", scene.text("field", def));
        Scene::place(scene.root(), "tinted", holder);
        scene.launch();
        scene.at("tinted").setColor(c.color);
        // On black a half-covered edge pixel is darker than the glyph's core, so the brightest
        // pixel is the core; on white the background itself would win.
        const Image image = scene.draw({.background = kBlack});
        stage::Rgba brightest = kBlack;
        bool brighterThanExpected = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const stage::Rgba p = image.at(x, y);
                if (p.r + p.g + p.b > brightest.r + brightest.g + brightest.b) brightest = p;
                // Each channel is checked alone, since a sum can hide one that is too high. The
                // additions are done in int, so 255 + 2 does not wrap.
                brighterThanExpected |= p.r > c.expected.r + 2 || p.g > c.expected.g + 2 || p.b > c.expected.b + 2;
            }
        }
        EXPECT_TRUE(near(brightest, c.expected)) << c.name << ": glyph core " << brightest << ", expected " << c.expected;
        EXPECT_FALSE(brighterThanExpected) << c.name;
    }
}

class PictureColour : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name goes into the path so that tests of this fixture do not share a folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("render-picture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A picture of one colour, written as a PNG file.
    std::string picture(stage::Rgba colour) {
        const std::string file = (folder_ / "picture.png").string();
        Image image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.mark(x, y, colour);
        cairo_surface_write_to_png(image.surface(), file.c_str());
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(PictureColour, PixelsOfPicturesAreMappedToo) {
    const FillCase cases[] = {
        {"times ten on grey 30", grey(30), multipliers(10, 10, 10), kWhite},
        {"orange swatch on white", kWhite, multipliers(0.996, 0.478, 0.082), {254, 122, 21, 255}},
        {"half alpha on black over white", kBlack, multipliers(1, 1, 1, 0.5), grey(128)},
    };
    for (const FillCase& c : cases) {
        Scene scene;
        stage::Symbol& bitmap = scene.symbol("picture", stage::SymbolKind::Bitmap);
        // The file is 4 by 4 pixels and drawn at 40 by 40; being of one colour, it shows the same
        // value at the centre however it is scaled.
        bitmap.bitmap = {picture(c.authored), 40, 40};
        stage::Symbol& holder = scene.symbol("holder");
        Scene::place(holder, "", bitmap);
        Scene::place(scene.root(), "tinted", holder, {.x = 20, .y = 20});
        scene.launch();
        scene.at("tinted").setColor(c.color);
        const stage::Rgba centre = scene.draw().at(40, 40);
        EXPECT_TRUE(near(centre, c.expected)) << c.name << ": got " << centre << ", expected " << c.expected;
    }
}

}  // namespace
}  // namespace render::testing
