// Transitions composited from pictures: a panel that slides, scales or fades while nothing
// inside it changes is drawn from a picture of it, and comes out within a stated tolerance of
// painting it afresh: every pixel within two levels of the range the fresh drawing shows over
// the pixel and its eight neighbours (half a pixel of position for a slide rounded to whole
// pixels, the softer edge of a resampled picture), but for one pixel in a thousand, and within
// two levels of the fresh drawing itself once the panel stands still again. A panel whose
// inside changes while it moves is not shown from a stale picture, and the cut from a cover
// over the whole screen shows the screen beneath from the still base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "scene.h"

namespace render::testing {
namespace {

constexpr int kFrames = 30;
constexpr int kMoveStart = 8, kMoveEnd = 20;  // the panel moves between these frames
constexpr stage::Rgba kCardBlue{30, 60, 200, 255};
constexpr stage::Rgba kPatchRed{230, 40, 30, 255};

// A backdrop of a gradient and twenty tiles (enough for a still base), and over it a panel
// clip: a blue card, a red patch lying on the card, a rounded stripe across both and a text,
// placed with the given keys (all at the panel's centre, so that it scales about it).
class PanelScene {
public:
    explicit PanelScene(const std::vector<stage::TransformKey>& keys, stage::FrameSpan span = {1, kFrames}) {
        stage::Symbol& root = scene_.root();
        root.frameCount = kFrames;
        stage::Paint sky;
        sky.kind = stage::Paint::Kind::Linear;
        sky.y1 = 200;
        sky.stops = {{0, {20, 40, 120, 255}}, {1, {120, 180, 240, 255}}};
        stage::Symbol& backdrop = scene_.symbol("backdrop", stage::SymbolKind::Drawing);
        backdrop.primitives.push_back(Scene::rect(0, 0, 400, 200, sky));
        Scene::place(root, "", backdrop);
        for (int i = 0; i < 20; ++i) {
            stage::Symbol& tile = scene_.box("tile" + std::to_string(i), 0, 0, 16, 16, {uint8_t(12 * i), 200, 90, 255});
            Scene::place(root, "", tile, {.x = 4.0 + 20 * i, .y = 4.0 + 9 * (i % 5)});
        }
        stage::Symbol& card = scene_.symbol("card", stage::SymbolKind::Drawing);
        card.primitives.push_back(Scene::rect(-80, -50, 160, 100, solid(kCardBlue)));
        card.primitives.push_back(Scene::rect(-75, 20, 150, 12, solid({250, 220, 90, 200})));
        card.primitives.back().radius = 6;
        stage::Symbol& panel = scene_.symbol("panel");
        Scene::place(panel, "", card);
        // A drawing of its own over the card: where the two overlap, a panel fading as one
        // differs from each drawing faded alone.
        Scene::place(panel, "", scene_.box("patch", -60, -30, 40, 40, kPatchRed));
        stage::TextDef words;
        words.text = "Hello";
        words.w = 90;
        words.h = 30;
        words.size = 20;
        words.color = kWhite;
        Scene::place(panel, "label", scene_.text("label", words), {.x = -10, .y = -30});
        Scene::place(root, "panel", panel);
        root.placements.back().keys = keys;
        root.placements.back().span = span;
        scene_.launch();
    }

    Scene& scene() { return scene_; }

private:
    Scene scene_{400, 200};
};

stage::TransformKey key(int frame, double x, double y, double scale = 1, double alpha = 1) {
    return {frame, {.x = x, .y = y, .scaleX = scale, .scaleY = scale, .alpha = alpha}};
}

// How many pixels of `shown` lie more than two levels outside the range of `fresh` over the
// pixel and its neighbours, in some channel.
int pixelsOutsideNeighbours(const Image& shown, const Image& fresh) {
    int outside = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const stage::Rgba p = shown.at(x, y);
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, shown.width() - 1);
                    const int ny = std::clamp(y + dy, 0, shown.height() - 1);
                    const stage::Rgba q = fresh.at(nx, ny);
                    const int channels[3] = {q.r, q.g, q.b};
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channels[c]);
                        high[c] = std::max(high[c], channels[c]);
                    }
                }
            }
            const int mine[3] = {p.r, p.g, p.b};
            bool apart = false;
            for (int c = 0; c < 3; ++c) apart = apart || mine[c] < low[c] - 2 || mine[c] > high[c] + 2;
            outside += apart ? 1 : 0;
        }
    }
    return outside;
}

Image fresh(Scene& scene, int width, int height) {
    Image image(width, height);
    Renderer plain(scene.width(), scene.height(), {.layers = false});
    plain.draw(scene.stage(), image.surface(), width, height);
    return image;
}

struct Transition {
    const char* name;
    std::vector<stage::TransformKey> keys;
};

// Pixels of a frame allowed outside the range of the fresh drawing's neighbours: one in a
// thousand, for glyphs placed on the pixel grid at another fraction of a pixel and the finest
// strokes of a shrunk picture resampled. A stale text, a shift of a whole pixel or a wrong
// opacity gives hundreds.
int allowedOutside(const Image& image) { return image.width() * image.height() / 1000; }

void PrintTo(const Transition& transition, std::ostream* out) { *out << transition.name; }

class Composited : public ::testing::TestWithParam<Transition> {};

// Every frame against a fresh drawing, at the stage's size and at one that stretches it by a
// fraction; the panel is drawn from its picture while it moves, and exactly once it rests.
TEST_P(Composited, EveryFrameLiesWithinTheToleranceOfAFreshDrawing) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{400, 200}, Size{700, 260}}) {
        PanelScene panel(GetParam().keys);
        Scene& scene = panel.scene();
        Image target(size.width, size.height);
        Renderer renderer(scene.width(), scene.height());
        int composited = 0, paintedWhileMoving = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame > 1) scene.stage().tick();
            renderer.draw(scene.stage(), target.surface(), size.width, size.height);
            if (frame > kMoveStart && frame <= kMoveEnd) {
                composited += renderer.stats().groupsComposited;
                paintedWhileMoving += renderer.stats().itemsPainted;
            }
            // Spare time without limit: every picture wanted is ready for the next frame.
            while (renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10))) {
                if (!renderer.stale(scene.stage())) continue;
                renderer.draw(scene.stage(), target.surface(), size.width, size.height);
            }
            const Image exact = fresh(scene, size.width, size.height);
            EXPECT_LE(pixelsOutsideNeighbours(target, exact), allowedOutside(target))
                << size.width << "x" << size.height << ", frame " << frame;
            // At rest, the picture drawn for where it stands gives the pixels of painting it.
            if (frame <= kMoveStart || frame > kMoveEnd) {
                EXPECT_LE(largestDifference(target, exact), 2)
                    << size.width << "x" << size.height << ", frame " << frame;
            }
        }
        EXPECT_EQ(composited, kMoveEnd - kMoveStart) << "the panel was not drawn from its picture on every step";
        // The tiles and backdrop under it come from the base; only the changing text is painted.
        EXPECT_LE(paintedWhileMoving, 2 * (kMoveEnd - kMoveStart)) << "the panel was painted shape by shape";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, Composited,
    ::testing::Values(Transition{"slide", {key(1, 120, 100), key(kMoveStart, 120, 100), key(kMoveEnd, 243.37, 104.6)}},
                      Transition{"scale", {key(1, 200, 100), key(kMoveStart, 200, 100), key(kMoveEnd, 200, 100, 0.55)}},
                      Transition{"fade",
                                 {key(1, 200, 100), key(kMoveStart, 200, 100), key(kMoveEnd, 200, 100, 1, 0.25)}},
                      Transition{"slide, scale and fade",
                                 {key(1, 140, 90), key(kMoveStart, 140, 90), key(kMoveEnd, 230.5, 110.25, 0.8, 0.4)}}),
    [](const ::testing::TestParamInfo<Transition>& info) {
        std::string name = info.param.name;
        const auto notWordly = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); };
        std::replace_if(name.begin(), name.end(), notWordly, '_');
        return name;
    });

// A panel fading shows as one picture fading: where its red patch lies on its blue card, the
// patch alone is blended with what lies beneath, as when it is composited from its picture,
// not the patch faded over the card faded over the backdrop; so for a panel placed faded and
// for one fading by its keys, with and without layers.
TEST(Composited, AFadingPanelFadesAsOnePicture) {
    struct Case {
        const char* what;
        std::vector<stage::TransformKey> keys;
    };
    const Case cases[] = {{"placed faded", {key(1, 200, 100, 1, 0.5)}},
                          {"fading by its keys", {key(1, 200, 100, 1, 0.5), key(kFrames, 200, 100, 1, 0.5)}}};
    PanelScene beneath({key(1, 200, 100, 1, 0)});
    const Image backdrop = beneath.scene().draw({.layers = false});
    // The patch's centre: (200 - 40, 100 - 10) on the stage.
    const stage::Rgba under = backdrop.at(160, 90);
    const auto blend = [](int top, int bottom) { return std::uint8_t((top * 0.5) + (bottom * 0.5) + 0.5); };
    const stage::Rgba expected{blend(kPatchRed.r, under.r), blend(kPatchRed.g, under.g), blend(kPatchRed.b, under.b),
                               255};
    for (const Case& faded : cases) {
        for (const bool layers : {false, true}) {
            PanelScene panel(faded.keys);
            const Image image = panel.scene().draw({.layers = layers});
            EXPECT_TRUE(near(image.at(160, 90), expected))
                << faded.what << (layers ? ", with layers: " : ": ") << image.at(160, 90) << " against " << expected;
        }
    }
}

// What is inside a panel changes while it moves and once it rests: the next frame shows the
// change, never the picture made before it.
TEST(Composited, APanelWhoseInsideChangesIsNotShownStale) {
    struct Change {
        int frame;
        const char* what;
    };
    for (const Change change : {Change{14, "text while moving"}, Change{25, "colour at rest"}}) {
        PanelScene panel({key(1, 120, 100), key(kMoveStart, 120, 100), key(kMoveEnd, 243.37, 104.6)});
        Scene& scene = panel.scene();
        Image target(400, 200);
        Renderer renderer(scene.width(), scene.height());
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame > 1) scene.stage().tick();
            if (frame == change.frame && change.frame < kMoveEnd) scene.at("panel/label").setText("Goodbye");
            if (frame == change.frame && change.frame > kMoveEnd) scene.at("panel").setColor({.rm = 0.3, .bo = 120});
            renderer.draw(scene.stage(), target.surface(), 400, 200);
            while (renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10))) {
                if (renderer.stale(scene.stage())) renderer.draw(scene.stage(), target.surface(), 400, 200);
            }
            if (frame < change.frame) continue;
            const Image exact = fresh(scene, 400, 200);
            EXPECT_LE(pixelsOutsideNeighbours(target, exact), allowedOutside(target))
                << change.what << ", frame " << frame;
        }
    }
}

// The cut from a cover over the whole screen: the screen beneath it was kept as the still base
// while it was hidden, and the frame after the cover leaves is that base, painted no further.
TEST(Composited, TheCutFromACoverShowsTheScreenMadeBeneathIt) {
    PanelScene panel({key(1, 200, 100)});
    Scene& scene = panel.scene();
    stage::Symbol& cover = scene.symbol("cover", stage::SymbolKind::Drawing);
    cover.primitives.push_back(Scene::rect(0, 0, 400, 200, solid({10, 10, 30, 255})));
    cover.primitives.push_back(Scene::rect(100, 50, 200, 100, gradient(stage::Paint::Kind::Radial)));
    stage::Symbol& card = scene.symbol("covercard");
    Scene::place(card, "", cover);
    Scene::place(scene.root(), "cover", card);
    scene.root().placements.back().span = {1, 10};
    // A spark drifts over the card, as the intro's bubbles do, so that every frame draws.
    Scene::place(scene.root(), "", scene.box("spark", 0, 0, 6, 6, kWhite), {.x = 20, .y = 20});
    scene.root().placements.back().keys.push_back({kFrames, {.x = 380, .y = 20}});
    scene.launch();
    Image target(400, 200);
    Renderer renderer(scene.width(), scene.height());
    for (int frame = 1; frame <= 12; ++frame) {
        if (frame > 1) scene.stage().tick();
        renderer.draw(scene.stage(), target.surface(), 400, 200);
        if (frame == 11) {
            EXPECT_GT(renderer.stats().fromBase, 0) << "the screen beneath was not ready";
            EXPECT_LE(renderer.stats().itemsPainted, 1) << "the screen beneath was painted at the cut (the spark is)";
            EXPECT_LE(largestDifference(target, fresh(scene, 400, 200)), 2);
        }
        while (renderer.prepare(Renderer::Clock::now() + std::chrono::seconds(10))) {}
    }
}

}  // namespace
}  // namespace render::testing
