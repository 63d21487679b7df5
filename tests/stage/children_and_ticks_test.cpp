// Children arriving and leaving with their parent's frames, the order of one tick, and the
// rule that seeking a frame gives the same stage as playing up to it.
#include <gtest/gtest.h>

#include "stage/fixture.h"

namespace stage::testing {
namespace {

// root (1 frame) holds `panel` (6 frames, stopped at 1). `panel` holds `kid` on frames 2 to 4
// and `late` on frame 4 only; `kid` has 3 frames and logs entries, `late` logs its frame 1.
struct Panel : ::testing::Test {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& panel = f.symbol("panel", 6);
    Symbol& kid = f.symbol("kid", 3);
    Symbol& late = f.symbol("late", 2);

    void SetUp() override {
        Fixture::child(root, "panel", panel);
        Fixture::child(panel, "kid", kid, 2, 4);
        Fixture::child(panel, "late", late, 4, 4);
        f.script(panel).frame(1, [](ClipRef self) { self.stop(); });
        for (int frame = 1; frame <= 3; ++frame) f.logEntry(kid, frame);
        f.logEntry(late, 1);
        f.logEntry(panel, 4);
        f.launch(root);
        f.takeLog();
    }
};

TEST_F(Panel, AChildExistsOnlyOnItsParentsFrames) {
    EXPECT_FALSE(f.stage().find("panel/kid"));
    f.at("panel").stopAt(2);
    ASSERT_TRUE(f.stage().find("panel/kid"));
    f.at("panel").stopAt(5);
    EXPECT_FALSE(f.stage().find("panel/kid"));
}

TEST_F(Panel, AChildThatComesBackIsNewAtFrameOneWithNoHandlers) {
    f.at("panel").stopAt(2);
    ClipRef old = f.at("panel/kid");
    old.stopAt(3);
    int clicks = 0;
    old.on(EventType::Click, "count", [&](const Event&) { ++clicks; });
    f.at("panel").stopAt(6);
    EXPECT_FALSE(old.alive());
    EXPECT_THROW(old.play(), MissingTarget) << "a handle on a clip that left is a missing target";
    f.at("panel").stopAt(2);
    ClipRef fresh = f.at("panel/kid");
    EXPECT_EQ(fresh.currentFrame(), 1);
    EXPECT_TRUE(fresh.isPlaying());
    f.stage().click(fresh);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Panel, AChildHeldByBothFramesKeepsItsState) {
    f.at("panel").stopAt(2);
    f.at("panel/kid").stopAt(3);
    f.at("panel").stopAt(4);
    EXPECT_EQ(f.at("panel/kid").currentFrame(), 3);
}

TEST_F(Panel, AGoToRunsTheEnteredFrameThenTheArrivalsFirstFramesBeforeReturning) {
    f.at("panel").stopAt(4);
    EXPECT_EQ(f.takeLog(), "panel@4 kid@1 late@1");
}

TEST_F(Panel, ArrivalsInATickDoNotAlsoAdvanceInIt) {
    f.at("panel").playFrom(3);  // kid arrives at frame 1 now
    f.takeLog();
    f.ticks(1);  // panel enters 4: late arrives, kid advances to 2
    EXPECT_EQ(f.takeLog(), "panel@4 kid@2 late@1");
    EXPECT_EQ(f.at("panel/late").currentFrame(), 1);
}

TEST(TickOrder, EntryActionsRunParentBeforeChildrenInDisplayOrder) {
    Fixture f;
    Symbol& root = f.symbol("root", 3);
    Symbol& a = f.symbol("a", 3);
    Symbol& b = f.symbol("b", 3);
    Symbol& inner = f.symbol("inner", 3);
    Fixture::child(root, "a", a);
    Fixture::child(root, "b", b);
    Fixture::child(a, "inner", inner);
    for (const Symbol* s : {&root, &a, &b, &inner}) f.logEntry(*s, 2);
    f.launch(root);
    f.ticks(1);
    EXPECT_EQ(f.takeLog(), "@2 a@2 inner@2 b@2");
}

TEST(TickOrder, AClipMovedBeforeItsQueuedEntryRunsLosesThatEntry) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& mover = f.symbol("mover", 2);
    Symbol& moved = f.symbol("moved", 5);
    Fixture::child(root, "mover", mover);
    Fixture::child(root, "moved", moved);
    f.script(mover).frame(2, [](ClipRef self) {
        self.stop();
        self.stage().at("moved").stopAt(5);
    });
    f.logEntry(moved, 2);
    f.logEntry(moved, 5);
    f.launch(root);
    f.ticks(1);  // both advance to 2; mover's action runs first and moves `moved`
    EXPECT_EQ(f.takeLog(), "moved@5");
}

// A clip with children on spans and transform-free state: playing up to frame N and going
// straight to N must leave the same clips with the same frames.
std::string visibleState(Stage& stage, ClipRef clip) {
    std::string state = std::string(clip.name()) + ":" + std::to_string(clip.currentFrame()) + (clip.isPlaying() ? "p" : "s");
    for (const ChildSlot& slot : stage.get(clip.id())->children)
        state += " [" + visibleState(stage, ClipRef(&stage, slot.clip)) + "]";
    return state;
}

TEST(SeekingEqualsReplaying, GoingToAFrameGivesTheStateOfPlayingUpToIt) {
    for (int target = 2; target <= 12; ++target) {
        SCOPED_TRACE(target);
        Fixture played, sought;
        for (Fixture* f : {&played, &sought}) {
            Symbol& root = f->symbol("root", 1);
            Symbol& track = f->symbol("track", 12);
            Symbol& one = f->symbol("one", 1);
            Fixture::child(root, "track", track);
            Fixture::child(track, "x", one, 1, 4);
            Fixture::child(track, "y", one, 3, 9);
            Fixture::child(track, "z", one, 8, 12);
            f->script(track).frame(1, [](ClipRef self) { self.stop(); });
            f->launch(root);
        }
        played.at("track").play();
        played.ticks(target - 1);
        played.at("track").stop();
        sought.at("track").stopAt(target);
        EXPECT_EQ(visibleState(played.stage(), played.at("track")), visibleState(sought.stage(), sought.at("track")));
    }
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

TEST(AnythingPlays, CountsOnlyClipsThatPlayOverMoreThanOneFrameWhereverTheyStand) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& holder = f.symbol("holder", 4);
    Symbol& still = f.symbol("still", 1);
    Symbol& track = f.symbol("track", 10);
    Fixture::child(root, "holder", holder);
    Fixture::child(holder, "still", still);
    Fixture::child(holder, "track", track, 2, 4);
    f.script(holder).frame(1, [](ClipRef self) { self.stop(); });
    f.script(track).frame(1, [](ClipRef self) { self.stop(); });
    f.launch(root);
    EXPECT_FALSE(f.stage().anythingPlays()) << "a playing clip of one frame changes nothing";
    f.at("holder").stopAt(2);
    EXPECT_FALSE(f.stage().anythingPlays());
    f.at("holder/track").play();
    EXPECT_TRUE(f.stage().anythingPlays());
    f.at("holder").stopAt(1);  // the playing track leaves with its frame
    EXPECT_FALSE(f.stage().anythingPlays());
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// The renderer redraws when the stage's revision grows. A clip playing over frames that look
// alike (no placement starts, ends or moves) leaves it; one that crosses the start or end of a
// placement, wraps to frame 1, or moves a keyed child grows it.
TEST(DrawnRevision, GrowsOnlyWhenAnAdvanceMayChangeWhatIsDrawn) {
    struct Case {
        const char* name;
        int fromFrame;  // the clip stands here, playing, before the tick
        bool grows;
    };
    const Case cases[] = {
        {"between the shown drawing's start and end", 3, false},
        {"onto the frame where a drawing starts", 4, true},
        {"onto the frame after a drawing ends", 6, true},
        {"wrapping to frame 1", 10, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        Symbol& root = f.symbol("root", 1);
        Symbol& still = f.symbol("still", 10);  // shows `dot` on frames 5 to 6 only
        Symbol& dot = f.symbol("dot", 1, SymbolKind::Drawing);
        Fixture::child(still, "", dot, 5, 6);
        Fixture::child(root, "still", still);
        f.launch(root);
        f.at("still").playFrom(k.fromFrame);
        const std::uint64_t before = f.stage().revision();
        f.ticks(1);
        EXPECT_EQ(f.stage().revision() != before, k.grows) << "now on frame " << f.at("still").currentFrame();
    }

    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& moving = f.symbol("moving", 10);
    Symbol& dot = f.symbol("dot", 1, SymbolKind::Drawing);
    Placement& slide = Fixture::child(moving, "", dot);
    Transform far;
    far.x = 100;
    slide.keys.push_back({10, far});
    Fixture::child(root, "moving", moving);
    f.launch(root);
    f.at("moving").playFrom(3);
    const std::uint64_t before = f.stage().revision();
    f.ticks(1);
    EXPECT_NE(f.stage().revision(), before) << "a keyed child moves on every frame";
}

}  // namespace
}  // namespace stage::testing
