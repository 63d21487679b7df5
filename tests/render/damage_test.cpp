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
    // The target has the size of the stage, so stage units and pixels coincide and the tests can
    // name pixels by the coordinates used here. A second launch or another target size would break
    // that reading of the numbers.
    Redraw() : image_(400, 200), renderer_(400, 200) {
        stage::Symbol& root = scene_.root();
        // The backdrop changes gently from left to right instead of being flat, so a strip
        // repainted from the wrong column can differ from the fresh draw that matchesFreshDraw
        // compares with.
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
        // Turned by ten degrees, the field has slanted edges, so its damage must cover bounds that
        // are larger than the text's own upright box.
        Scene::place(root, "right", right, {.x = 250, .y = 10, .rotation = 10});

        stage::Symbol& slider = scene_.symbol("volume", stage::SymbolKind::Slider);
        slider.slider = {.w = 150, .h = 20, .value = 0.5, .track = kBlue, .thumb = kRed};
        Scene::place(root, "volume", slider, {.x = 20, .y = 160});

        stage::Symbol& mover = scene_.symbol("mover", stage::SymbolKind::Clip, 2);
        Scene::place(mover, "", scene_.box("moverLook", 0, 0, 20, 20, kBlue));
        // The first key comes from the placement and this one adds frame 2. The square therefore
        // covers 200 to 220 by 100 to 120 on frame 1 and 230 to 250 by 110 to 130 on frame 2, two
        // areas that do not touch.
        mover.placements.back().keys.push_back({2, {.x = 30, .y = 10}});
        Scene::place(root, "mover", mover, {.x = 200, .y = 100});

        scene_.launch();
        // A two-frame clip would play on with each tick. Held on its first frame, it moves only
        // when a test calls stopAt, which the test of a waiting stage relies on when it ticks.
        scene_.at("mover").stop();
    }

    // The list comes back by reference from the renderer, so a test that wants to keep it while it
    // goes on copies it into a vector of its own.
    const std::vector<PixelRect>& draw() { return renderer_.draw(scene_.stage(), image_.surface(), 400, 200); }

    // Whether every pixel equals a fresh full draw of the same stage and focus.
    ::testing::AssertionResult matchesFreshDraw() {
        // The second renderer has drawn nothing before, so it has no earlier frame to build on and
        // paints the whole target. Focus and caret belong to the renderer and not to the stage, so
        // they are carried over first; without that, a focused field would differ although the
        // damage was right. The comparison is exact, with no tolerance.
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

    // A pixel counts as a rectangle one wide and one high, so the test for overlap also answers
    // whether the point lies inside.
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
    // The black pixel is a witness: any repaint of that spot would put the backdrop back over it.
    // It catches painting that the returned list of rectangles does not admit to.
    image_.mark(390, 190, kBlack);
    EXPECT_TRUE(draw().empty());
    scene_.stage().tick();  // nothing plays, nothing moves
    EXPECT_TRUE(draw().empty());
    EXPECT_EQ(image_.at(390, 190), kBlack);
}

// The change gets the renderer as well as the scene because focus and caret are set on the
// renderer, while the other changes go through the stage.
struct Change {
    const char* name;
    std::function<void(Scene&, Renderer&)> apply;
    int changedX, changedY;  // a pixel the change must redraw
};

// The changes run one after another on the same scene and renderer, so their order matters:
// showing again needs the hiding before it, the caret step moves a caret that the focus step
// placed at 3, and moving back needs the move. A new case starts from whatever the ones above it
// left behind.
TEST_F(Redraw, RedrawsOnlyAroundAChangeAndMatchesAFullDraw) {
    // Each probe lies inside what changes. For the text, 270,20 is 20 right and 10 down from the
    // turned field's origin, which is about 21,6 in the field's own coordinates. For the slider at
    // 0.9, the thumb's centre stands near 20 + 10 + 0.9 * 130 = 147, so 150,170 lies on it.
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
        // The witness is set anew for each change, in a corner that none of the changed items
        // reaches.
        image_.mark(395, 195, kBlack);
        change.apply(scene_, renderer_);
        const std::vector<PixelRect> damage = draw();
        EXPECT_FALSE(damage.empty()) << change.name;
        EXPECT_TRUE(covers(damage, change.changedX, change.changedY)) << change.name;
        // Reported damage and painted pixels are checked apart, since a renderer could paint
        // outside the rectangles it returns, or return a rectangle it left unpainted.
        EXPECT_FALSE(covers(damage, 395, 195)) << change.name << " redrew a far corner";
        EXPECT_EQ(image_.at(395, 195), kBlack) << change.name << " painted a far corner";
        // The witness has to go before the exact comparison with a fresh draw. The backdrop shifts
        // by 25 levels over 400 pixels, about a sixteenth of a level per column, so the
        // neighbouring pixel supplies the colour that belongs here.
        image_.mark(395, 195, image_.at(394, 195));
        EXPECT_TRUE(matchesFreshDraw()) << change.name;
    }
}

TEST_F(Redraw, RepaintsEverythingForANewSizeOrWhenInvalidated) {
    draw();
    // Nothing on the stage has changed, so the full rectangle that follows can come only from the
    // invalidation.
    renderer_.invalidate();
    EXPECT_EQ(draw(), (std::vector<PixelRect>{{0, 0, 400, 200}}));
    Image larger(800, 300);
    EXPECT_EQ(renderer_.draw(scene_.stage(), larger.surface(), 800, 300),
              (std::vector<PixelRect>{{0, 0, 800, 300}}));
    // The larger target stretches the stage by 2 across and 1.5 down, so 60,45 shows the stage's
    // 30,30, inside the red square at 10 to 50.
    EXPECT_TRUE(near(larger.at(60, 45), kRed));
}

}  // namespace
}  // namespace render::testing

namespace render::testing {
namespace {

// A row of `count` small square clips "c0", "c1", ... spaced apart on a white stage, with a
// clip "early" placed below all of them that stands on the root's frame 2 only.
class Row {
public:
    // Twelve boxes go in a row, 30 apart and 40 between rows: box 13 stands at 70,100. Forty boxes
    // fill three rows and four places of a fourth, which ends at y 190 and so still fits a stage
    // 200 high. The "early" clip is placed first, so it comes before the boxes in drawing order
    // when it appears.
    Row(int count, double width = 400, double height = 200) : scene_(width, height) {
        stage::Symbol& root = scene_.root();
        root.frameCount = 2;
        stage::Symbol& early = scene_.symbol("early");
        Scene::place(early, "", scene_.box("earlyLook", 0, 0, 20, 20, kBlue));
        Scene::place(root, "early", early, {.x = 5, .y = 5});
        root.placements.back().span = {2, 2};
        for (int i = 0; i < count; ++i) {
            stage::Symbol& box = scene_.symbol("c" + std::to_string(i));
            Scene::place(box, "", scene_.box("look" + std::to_string(i), 0, 0, 10, 10, kRed));
            Scene::place(root, "c" + std::to_string(i), box, {.x = 40.0 + 30 * (i % 12), .y = 60.0 + 40 * (i / 12)});
        }
        scene_.launch();
        // The root has two frames only so that "early" can come and go. It is held here so that
        // stopAt alone decides which of them shows.
        scene_.stage().root().stop();
    }
    Scene& scene() { return scene_; }

private:
    Scene scene_;
};

// Overlapping parts are counted once per rectangle, so the sum equals the area covered only for a
// list without overlaps.
long totalArea(const std::vector<PixelRect>& rects) {
    long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    return area;
}

TEST(Damage, AClipThatArrivesOrLeavesDamagesOnlyItsOwnPixels) {
    Row row(6);
    Image image(400, 200);
    Renderer renderer(400, 200);
    renderer.draw(row.scene().stage(), image.surface(), 400, 200);
    // Arriving below every other item shifts them all in the list; none of them is redrawn.
    row.scene().stage().root().stopAt(2);
    const std::vector<PixelRect> arrived = renderer.draw(row.scene().stage(), image.surface(), 400, 200);
    // Items matched by their place in the list would all seem changed once "early" shifts them,
    // and the six boxes would add damage of their own. A single rectangle shows that they are
    // matched in some other way.
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0].intersects({10, 10, 1, 1})) << arrived[0];
    // The square is 20 by 20, so the limit leaves about five pixels on each side for a margin
    // around its edges.
    EXPECT_LE(arrived[0].area(), 30 * 30) << arrived[0];
    row.scene().stage().root().stopAt(1);
    const std::vector<PixelRect> left = renderer.draw(row.scene().stage(), image.surface(), 400, 200);
    EXPECT_EQ(left, arrived);
    EXPECT_TRUE(near(image.at(10, 10), kWhite));
}

TEST(Damage, SeparateChangesStaySeparateRectangles) {
    struct Case {
        int changed;
        std::size_t mostRects;
    };
    // Twelve changes may give one rectangle each. With forty the list is held to kMaxRects, so
    // neighbours may be joined, but not into one box around everything.
    for (const Case c : {Case{12, 12}, Case{40, DamageRegion::kMaxRects}}) {
        Row row(40);
        Image image(400, 200);
        Renderer renderer(400, 200);
        renderer.draw(row.scene().stage(), image.surface(), 400, 200);
        // The red factor of 0 takes the box's red away and the offset of 255 fills the blue
        // channel by itself, so each changed box ends up blue.
        for (int i = 0; i < c.changed; ++i) row.scene().at("c" + std::to_string(i)).setColor({.rm = 0, .bm = 2, .bo = 255});
        const std::vector<PixelRect> damage = renderer.draw(row.scene().stage(), image.surface(), 400, 200);
        EXPECT_LE(damage.size(), c.mostRects) << c.changed << " changed";
        EXPECT_GT(damage.size(), 1u) << c.changed << " changed";
        // Far less than the box around them all.
        EXPECT_LT(totalArea(damage), 400 * 200 / 3) << c.changed << " changed";
        // Each pair is tried once. Rectangles that overlapped would have their common pixels
        // painted twice, which shows wherever something translucent lies there.
        for (std::size_t a = 0; a < damage.size(); ++a)
            for (std::size_t b = a + 1; b < damage.size(); ++b)
                EXPECT_FALSE(damage[a].intersects(damage[b])) << damage[a] << " overlaps " << damage[b];
        for (int i = 0; i < c.changed; ++i)
            EXPECT_TRUE(near(image.at(45 + 30 * (i % 12), 65 + 40 * (i / 12)), kBlue)) << "box " << i;
    }
}

struct CoverCase {
    const char* name;
    stage::ColorTransform onCover;
    double rotation;
    bool hides;
};

TEST(Damage, NothingIsPaintedUnderAnOpaqueCover) {
    // The cover spans 20 to 320 by 20 to 170, with the changed box at 100,60 beneath it. In the
    // last case an alpha of 255 becomes 255 * 0.2 + 250 = 301, which is held to 255, so the cover
    // is opaque again. The turned cover still lies over the box, yet the test expects more than
    // the cover to be painted there.
    const CoverCase cases[] = {
        {"opaque", {}, 0, true},
        {"made translucent", {.am = 0.5}, 0, false},
        {"turned", {}, 3, false},
        {"opaque again by an offset", {.am = 0.2, .ao = 250}, 0, true},
    };
    for (const CoverCase& c : cases) {
        Row row(6);
        stage::Symbol& cover = row.scene().symbol("cover");
        Scene::place(cover, "", row.scene().box("coverLook", 0, 0, 300, 150, kBlack));
        Scene::place(row.scene().root(), "cover", cover, {.x = 20, .y = 20, .rotation = c.rotation});
        // Row launched its scene before the cover was placed, so the scene is launched again with
        // it, and the root of the new launch has to be stopped again.
        row.scene().launch();
        row.scene().stage().root().stop();
        row.scene().at("cover").setColor(c.onCover);
        Image image(400, 200);
        Renderer renderer(400, 200);
        renderer.draw(row.scene().stage(), image.surface(), 400, 200);
        row.scene().at("c2").setColor({.rm = 0, .gm = 0, .bm = 1});
        renderer.draw(row.scene().stage(), image.surface(), 400, 200);
        // One painted item means the cover alone. The two sides are compared as truth values, so a
        // case fails both when a hiding cover lets more be painted and when a cover that does not
        // hide leaves the box out.
        EXPECT_EQ(renderer.stats().itemsPainted == 1, c.hides) << c.name << ": " << renderer.stats().itemsPainted << " painted";
        const Image fresh = row.scene().draw();
        EXPECT_EQ(image.at(105, 65), fresh.at(105, 65)) << c.name;
    }
}

// Many separate rectangles redrawn under a translucent curve: every pixel outside them keeps
// the single coat of the curve it had.
TEST(Damage, ACurveRedrawnInManyRectanglesIsPaintedOnceAtEveryPixel) {
    Scene scene(1280, 720);
    stage::Symbol& root = scene.root();
    const PixelRect rects[] = {{2090, 343, 267, 180}, {99, 842, 140, 119},  {387, 1000, 73, 64}, {663, 789, 106, 91},
                               {1243, 873, 117, 101}, {1580, 1026, 84, 54}, {1808, 808, 152, 128}, {2246, 819, 107, 91},
                               {748, 191, 454, 230},  {1255, 229, 409, 232}, {823, 968, 98, 14}};
    // Squares whose bounds are these rectangles on a 2400x1080 target.
    const double sx = 2400.0 / 1280, sy = 1080.0 / 720;
    int i = 0;
    for (const PixelRect& r : rects) {
        const std::string name = "b" + std::to_string(i++);
        stage::Symbol& box = scene.symbol(name);
        // Each square's edges stand 2.1 target pixels inside its rectangle. The first rectangle
        // starts at 2090 and is 267 wide, so its square runs from 2092.1 to 2354.9 on the target,
        // or about 1115.8 to 1255.9 on the stage.
        const double x = (r.x + 2.1) / sx, y = (r.y + 2.1) / sy;
        Scene::place(box, "", scene.box(name + "Look", 0, 0, (r.x + r.w - 2.1) / sx - x, (r.y + r.h - 2.1) / sy - y, kRed));
        Scene::place(root, name, box, {.x = x, .y = y});
    }
    stage::Symbol& hill = scene.symbol("hill", stage::SymbolKind::Drawing);
    hill.primitives.push_back(Scene::path("M 0 600 C 220 540 420 650 660 610 C 900 570 1080 520 1280 580 L 1280 720 L 0 720 Z",
                                          solid({255, 255, 255, 20})));
    Scene::place(root, "", hill);
    scene.launch();
    Image image(2400, 1080);
    // The curve is white with an alpha of 20, which would not show on a white background. Over
    // black one coat gives a level of 20 and a second coat about 38, so a pixel painted twice
    // stands out.
    Renderer renderer(1280, 720, {.background = kBlack});
    renderer.draw(scene.stage(), image.surface(), 2400, 1080);
    for (int b = 0; b < i; ++b) scene.at("b" + std::to_string(b)).setColor({.rm = 0.5});
    const std::vector<PixelRect> damage = renderer.draw(scene.stage(), image.surface(), 2400, 1080);
    // One rectangle for each square: had some been joined, there would be fewer edges at which the
    // curve could be painted twice.
    EXPECT_EQ(damage.size(), std::size(rects));
    const Image fresh = scene.draw(2400, 1080, {.background = kBlack});
    int differing = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 2400; ++x) differing += near(image.at(x, y), fresh.at(x, y)) ? 0 : 1;
    // The pixel named in the message is the first column to the right of the fifth rectangle,
    // which ends at 1243 + 117 = 1360.
    EXPECT_EQ(differing, 0) << "pixel 1360,898: " << image.at(1360, 898) << ", fresh " << fresh.at(1360, 898);
}

}  // namespace
}  // namespace render::testing

namespace render::testing {
namespace {

struct GhostCase {
    const char* name;
    stage::ColorTransform outside;  // on the clip around the faded one
    bool damages;
};

// A clip faded out to nothing leaves the stage without anything to redraw, unless a colour
// offset around it still shows it.
TEST(Damage, AClipFadedToNothingLeavesWithoutDamage) {
    // The ghost's own alpha is 0. An offset of 128 on the holder is added after that factor, so
    // the ghost shows at about half opacity and its leaving has to be redrawn.
    const GhostCase cases[] = {
        {"faded out", {}, false},
        {"faded out, shown again by an alpha offset", {.ao = 128}, true},
    };
    for (const GhostCase& c : cases) {
        Scene scene(200, 100);
        stage::Symbol& root = scene.root();
        root.frameCount = 2;
        stage::Symbol& ghost = scene.symbol("ghost");
        Scene::place(ghost, "", scene.box("ghostLook", 0, 0, 200, 100, kRed));
        stage::Symbol& holder = scene.symbol("holder", stage::SymbolKind::Clip, 2);
        Scene::place(holder, "ghost", ghost, {.alpha = 0});
        holder.placements.back().span = {1, 1};
        Scene::place(root, "holder", holder);
        scene.launch();
        // Both clips have two frames, so both are held; the ghost then leaves only when the holder
        // is sent to frame 2, where its span has ended.
        scene.stage().root().stop();
        scene.at("holder").stop();
        scene.at("holder").setColor(c.outside);
        Image image(200, 100);
        Renderer renderer(200, 100);
        renderer.draw(scene.stage(), image.surface(), 200, 100);
        // Before it leaves, the ghost is either unseen or a half red over white, near 255,127,127.
        // This ties the expected damage to what was really visible.
        EXPECT_EQ(near(image.at(100, 50), kWhite), !c.damages) << c.name;
        scene.at("holder").stopAt(2);
        EXPECT_EQ(renderer.draw(scene.stage(), image.surface(), 200, 100).empty(), !c.damages) << c.name;
        EXPECT_TRUE(near(image.at(100, 50), kWhite)) << c.name;
    }
}

}  // namespace
}  // namespace render::testing

namespace render::testing {
namespace {

// Two changes in one frame, the first at the target's left edge (painted in place), the
// second further right (painted apart and copied): each lands where it belongs.
TEST(Damage, RectanglesRedrawnInOneFrameEachLandWhereTheyBelong) {
    Scene scene(400, 200);
    stage::Symbol& a = scene.symbol("a");
    Scene::place(a, "", scene.box("aLook", 0, 0, 30, 30, kRed));
    Scene::place(scene.root(), "a", a, {.x = 0, .y = 40, .scaleX = 2, .scaleY = 1.5});
    stage::Symbol& b = scene.symbol("b");
    Scene::place(b, "", scene.box("bLook", 0, 0, 40, 40, kBlue));
    Scene::place(scene.root(), "b", b, {.x = 300, .y = 100, .rotation = 20});
    scene.launch();
    Image image(400, 200);
    Renderer renderer(400, 200);
    renderer.draw(scene.stage(), image.surface(), 400, 200);
    // The first square turns green and the second red, so a rectangle copied to the other's place,
    // or painted with the other's offset, gives a plain difference in colour.
    scene.at("a").setColor({.rm = 0, .gm = 1, .bm = 0, .go = 200});
    scene.at("b").setColor({.rm = 0, .bm = 0, .ro = 250});
    // Two rectangles are required before the pixels are compared, since one joined rectangle would
    // not exercise two separate repaints in a frame.
    ASSERT_EQ(renderer.draw(scene.stage(), image.surface(), 400, 200).size(), 2u);
    const Image fresh = scene.draw();
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) differing += near(image.at(x, y), fresh.at(x, y)) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace render::testing
