// The playhead: entering frames runs their actions, go-tos to the current frame do not, steps
// stop and hold at the ends, playing clips advance and wrap, play and stop are idempotent.
// The tables run each rule at both ends of the timeline as well as in its middle: a step or
// go-to off by one at frame 1, 2 or the last frame is the fault they are there to catch.
#include <gtest/gtest.h>

#include <functional>

#include "stage/fixture.h"
#include "stage/missing_target.h"

namespace stage::testing {
namespace {

// A root holding one clip `c` of five frames, each logging its entry; frame 1 is labelled "one",
// frame 3 "three" and frame 5 "five ". Frame 1's action stops `c`, so it rests there after
// launch, and again after any go-to or wrap that enters frame 1, unless a case plays it.
struct FiveFrames : ::testing::Test {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& clip = f.symbol("clip", 5);

    void SetUp() override {
        Fixture::label(clip, 1, "one");
        Fixture::label(clip, 3, "three");
        Fixture::label(clip, 5, "five ");
        Fixture::child(root, "c", clip);
        for (int frame = 2; frame <= 5; ++frame) f.logEntry(clip, frame);
        f.script(clip).frame(1, [this](ClipRef self) {
            f.note("c@1");
            self.stop();
        });
        f.launch(root);
    }
    ClipRef c() { return f.at("c"); }
};

struct CommandCase {
    const char* name;
    int startFrame;
    bool startPlaying;
    std::function<void(ClipRef)> command;
    int frame;
    bool playing;
    const char* log;  // actions run by the command
};

TEST_F(FiveFrames, CommandsEnterFramesAndRunTheirActions) {
    const CommandCase cases[] = {
        {"stopAt to another frame runs it", 1, false, [](ClipRef c) { c.stopAt(4); }, 4, false, "c@4"},
        {"playFrom to another frame runs it", 1, false, [](ClipRef c) { c.playFrom(2); }, 2, true, "c@2"},
        {"go-to by label", 1, false, [](ClipRef c) { c.stopAt("three"); }, 3, false, "c@3"},
        {"a label's trailing blank counts", 1, false, [](ClipRef c) { c.stopAt("five "); }, 5, false, "c@5"},
        {"stopAt on the current frame runs nothing", 3, true, [](ClipRef c) { c.stopAt(3); }, 3, false, ""},
        {"playFrom on the current frame resumes", 3, false, [](ClipRef c) { c.playFrom(3); }, 3, true, ""},
        {"playFrom by label on the current frame", 3, false, [](ClipRef c) { c.playFrom("three"); }, 3, true, ""},
        {"nextFrame steps and stops", 2, true, [](ClipRef c) { c.nextFrame(); }, 3, false, "c@3"},
        {"prevFrame steps and stops", 4, true, [](ClipRef c) { c.prevFrame(); }, 3, false, "c@3"},
        {"nextFrame on the last frame holds", 5, true, [](ClipRef c) { c.nextFrame(); }, 5, false, ""},
        {"prevFrame on frame 1 holds", 1, true, [](ClipRef c) { c.prevFrame(); }, 1, false, ""},
        {"nextFrame from frame 1 steps onto 2", 1, false, [](ClipRef c) { c.nextFrame(); }, 2, false, "c@2"},
        {"nextFrame steps onto the last frame", 4, true, [](ClipRef c) { c.nextFrame(); }, 5, false, "c@5"},
        {"prevFrame from frame 2 steps back to 1", 2, true, [](ClipRef c) { c.prevFrame(); }, 1, false, "c@1"},
        {"prevFrame from the last frame", 5, false, [](ClipRef c) { c.prevFrame(); }, 4, false, "c@4"},
        {"stopAt frame 1 from another frame runs it", 3, true, [](ClipRef c) { c.stopAt(1); }, 1, false, "c@1"},
        {"stopAt the last frame runs it", 1, false, [](ClipRef c) { c.stopAt(5); }, 5, false, "c@5"},
        {"playFrom frame 1 runs its action, which stops", 4, false, [](ClipRef c) { c.playFrom(1); }, 1, false,
         "c@1"},
        {"playFrom the last frame", 2, false, [](ClipRef c) { c.playFrom(5); }, 5, true, "c@5"},
        {"stopAt frame 1 while on it runs nothing", 1, true, [](ClipRef c) { c.stopAt(1); }, 1, false, ""},
        {"playFrom frame 1 while on it resumes", 1, false, [](ClipRef c) { c.playFrom(1); }, 1, true, ""},
        {"stopAt the last frame while on it", 5, true, [](ClipRef c) { c.stopAt(5); }, 5, false, ""},
        {"playFrom the last frame while on it", 5, false, [](ClipRef c) { c.playFrom(5); }, 5, true, ""},
        {"go-to by the label on frame 1", 4, false, [](ClipRef c) { c.stopAt("one"); }, 1, false, "c@1"},
        {"playFrom by the label on the last frame", 2, false, [](ClipRef c) { c.playFrom("five "); }, 5, true,
         "c@5"},
        {"stopAt by the label on frame 1 while on it", 1, true, [](ClipRef c) { c.stopAt("one"); }, 1, false, ""},
        {"play on a playing clip changes nothing", 2, true, [](ClipRef c) { c.play(); }, 2, true, ""},
        {"stop on a stopped clip changes nothing", 2, false, [](ClipRef c) { c.stop(); }, 2, false, ""},
    };
    for (const CommandCase& k : cases) {
        SCOPED_TRACE(k.name);
        c().stopAt(k.startFrame);
        if (k.startPlaying) c().play();
        f.takeLog();
        k.command(c());
        EXPECT_EQ(c().currentFrame(), k.frame);
        EXPECT_EQ(c().isPlaying(), k.playing);
        EXPECT_EQ(f.takeLog(), k.log);
    }
}

// A go-to aimed past either end, or at a label the clip lacks, throws and leaves the clip as it was.
TEST_F(FiveFrames, GoTosToFramesOrLabelsNotThereChangeNothing) {
    const std::pair<const char*, std::function<void(ClipRef)>> cases[] = {
        {"stopAt 0", [](ClipRef c) { c.stopAt(0); }},
        {"playFrom 0", [](ClipRef c) { c.playFrom(0); }},
        {"stopAt one past the last", [](ClipRef c) { c.stopAt(6); }},
        {"playFrom one past the last", [](ClipRef c) { c.playFrom(6); }},
        {"a label without its trailing blank", [](ClipRef c) { c.stopAt("five"); }},
        {"a label in another case", [](ClipRef c) { c.playFrom("One"); }},
    };
    for (const auto& [name, command] : cases) {
        SCOPED_TRACE(name);
        c().stopAt(3);
        f.takeLog();
        EXPECT_THROW(command(c()), MissingTarget);
        EXPECT_EQ(c().currentFrame(), 3);
        EXPECT_FALSE(c().isPlaying());
        EXPECT_EQ(f.takeLog(), "");
    }
}

struct TickCase {
    const char* name;
    int startFrame;
    int ticks;
    int frame;
    bool playing;
    const char* log;
};

// Played from a frame, the clip enters each next frame in turn; from the last it wraps to frame
// 1, whose action stops it.
TEST_F(FiveFrames, PlayingFromEachFrameAdvancesAndWrapsAtTheEnd) {
    const TickCase cases[] = {
        {"from frame 1", 1, 1, 2, true, "c@2"},
        {"from 4 onto the last frame", 4, 1, 5, true, "c@5"},
        {"from the last frame it wraps", 5, 1, 1, false, "c@1"},
        {"from 3 through the end and round", 3, 3, 1, false, "c@4 c@5 c@1"},
        {"once round from frame 1", 1, 5, 1, false, "c@2 c@3 c@4 c@5 c@1"},
    };
    for (const TickCase& k : cases) {
        SCOPED_TRACE(k.name);
        c().stopAt(k.startFrame);
        c().play();
        f.takeLog();
        f.ticks(k.ticks);
        EXPECT_EQ(c().currentFrame(), k.frame);
        EXPECT_EQ(c().isPlaying(), k.playing);
        EXPECT_EQ(f.takeLog(), k.log);
    }
}

TEST_F(FiveFrames, APlayingClipAdvancesOneFramePerTickAndWrapsToFrameOne) {
    EXPECT_EQ(f.takeLog(), "c@1");
    c().play();
    f.ticks(4);
    EXPECT_EQ(f.takeLog(), "c@2 c@3 c@4 c@5");
    f.ticks(1);
    EXPECT_EQ(c().currentFrame(), 1);
    EXPECT_FALSE(c().isPlaying()) << "frame 1's action runs again after the wrap";
    EXPECT_EQ(f.takeLog(), "c@1");
}

TEST_F(FiveFrames, PlayOnAPlayingClipDoesNotSkipOrRepeatFrames) {
    c().play();
    f.ticks(1);
    c().play();
    c().play();
    f.ticks(1);
    EXPECT_EQ(c().currentFrame(), 3);
    EXPECT_EQ(f.takeLog(), "c@1 c@2 c@3");
}

TEST_F(FiveFrames, ReadsTheLabelOfTheCurrentFrameOrNone) {
    EXPECT_EQ(c().currentLabel(), "one");
    c().stopAt(2);
    EXPECT_EQ(c().currentLabel(), std::nullopt);
    c().stopAt(3);
    EXPECT_EQ(c().currentLabel(), "three");
    c().stopAt(4);
    EXPECT_EQ(c().currentLabel(), std::nullopt);
    c().stopAt(5);
    EXPECT_EQ(c().currentLabel(), "five ");
}

TEST(ArrivingClip, StartsOnFrameOneAndPlaysUnlessItsFirstActionStopsIt) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& runs = f.symbol("runs", 4);
    Symbol& rests = f.symbol("rests", 4);
    Fixture::child(root, "runs", runs);
    Fixture::child(root, "rests", rests);
    f.script(rests).frame(1, [](ClipRef self) { self.stop(); });
    f.launch(root);
    f.ticks(2);
    EXPECT_EQ(f.at("runs").currentFrame(), 3);
    EXPECT_TRUE(f.at("runs").isPlaying());
    EXPECT_EQ(f.at("rests").currentFrame(), 1);
    EXPECT_FALSE(f.at("rests").isPlaying());
}

TEST(SingleFrameClip, PlayingDoesNotReenterItsOnlyFrame) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& one = f.symbol("one", 1);
    Fixture::child(root, "one", one);
    f.logEntry(one, 1);
    f.launch(root);
    f.ticks(3);
    EXPECT_EQ(f.takeLog(), "one@1");
}

}  // namespace
}  // namespace stage::testing
