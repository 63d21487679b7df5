// Quiet ticks: which coming ticks change nothing but frame numbers, and skipping them at once
// leaving the stage as ticking them one by one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"

namespace stage::testing {
namespace {

constexpr std::uint64_t kFar = 1'000'000;

// Every clip on the stage with its frame and whether it plays, in display order.
std::string frames(Stage& stage) {
    std::string all;
    std::vector<ClipRef> todo{stage.root()};
    while (!todo.empty()) {
        const ClipRef clip = todo.back();
        todo.pop_back();
        all += clip.path() + "@" + std::to_string(clip.currentFrame()) + (clip.isPlaying() ? ">" : "|") + " ";
        for (const Placement& placement : clip.symbol().placements)
            if (auto child = clip.findChild(placement.instanceName)) todo.push_back(*child);
    }
    return all;
}

// A holder that stands still with one playing clip `loop` in it: `loop` has `count` frames and
// whatever the case gives it.
struct Shape {
    const char* name;
    int count;
    int actionFrame;          // 0: none
    int childFirst;           // 0: no live child; else a live child on childFirst..childLast
    int childLast;
    int drawnFirst;           // 0: no drawing; else a drawing on drawnFirst..drawnLast
    int drawnLast;
    int movingUntil;          // 0: the drawing stands still; else it is keyed to move up to this frame
    int soundFirst;           // 0: no sound; else a sound on soundFirst..soundLast
    int soundLast;
    bool hidden;              // the holder is hidden
    int from;                 // where `loop` stands, playing
    std::uint64_t quiet;      // quietTicks(kFar)
};

class QuietStage {
public:
    explicit QuietStage(const Shape& s) {
        Symbol& root = f.symbol("root", 1);
        Symbol& holder = f.symbol("holder", 1);
        Symbol& loop = f.symbol("loop", s.count);
        Symbol& leaf = f.symbol("leaf", 1);
        Symbol& dot = f.symbol("dot", 1, SymbolKind::Drawing);
        Fixture::child(root, "holder", holder);
        Fixture::child(holder, "loop", loop);
        if (s.childFirst) Fixture::child(loop, "leaf", leaf, s.childFirst, s.childLast);
        if (s.drawnFirst) {
            Placement& drawn = Fixture::child(loop, "", dot, s.drawnFirst, s.drawnLast);
            if (s.movingUntil) drawn.keys.push_back({s.movingUntil, Transform{10, 0, 1, 1, 0, 1}});
        }
        if (s.soundFirst) loop.sounds.push_back({{s.soundFirst, s.soundLast}, "voice", 0});
        if (s.actionFrame) f.logEntry(loop, s.actionFrame);
        f.launch(root);
        f.takeLog();
        if (s.hidden) f.at("holder").hide();
        f.at("holder/loop").playFrom(s.from);
        f.takeLog();
    }
    Fixture f;
};

const Shape kShapes[] = {
    // name, count, action, child, drawn, moving until, sound, hidden, from, quiet
    {"two empty frames loop for ever", 2, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, kFar},
    {"an action ahead is met by its tick", 10, 7, 0, 0, 0, 0, 0, 0, 0, false, 3, 3},
    {"an action behind is met after the wrap", 10, 2, 0, 0, 0, 0, 0, 0, 0, false, 5, 6},
    {"an action on frame 1 is met by the wrap", 10, 1, 0, 0, 0, 0, 0, 0, 0, false, 4, 6},
    {"an action on its own frame comes round again", 10, 4, 0, 0, 0, 0, 0, 0, 0, false, 4, 9},
    {"a child arriving ahead", 10, 0, 6, 8, 0, 0, 0, 0, 0, false, 2, 3},
    {"a child leaving ahead", 10, 0, 3, 5, 0, 0, 0, 0, 0, false, 4, 1},
    {"a child on every frame stays", 10, 0, 1, 10, 0, 0, 0, 0, 0, false, 4, kFar},
    {"a child on frame 1 only leaves after it", 10, 0, 1, 1, 0, 0, 0, 0, 0, false, 1, 0},
    {"a child on the last frame only leaves at the wrap", 10, 0, 10, 10, 0, 0, 0, 0, 0, false, 10, 0},
    {"a hidden clip's child still leaves at the wrap", 10, 0, 10, 10, 0, 0, 0, 0, 0, true, 10, 0},
    {"a hidden clip's child still arrives", 10, 0, 6, 8, 0, 0, 0, 0, 0, true, 2, 3},
    {"a drawing coming ahead", 10, 0, 0, 0, 5, 6, 0, 0, 0, false, 1, 3},
    {"a drawing held on every frame", 10, 0, 0, 0, 1, 10, 0, 0, 0, false, 3, kFar},
    {"a moving drawing changes every tick", 10, 0, 0, 0, 1, 10, 10, 0, 0, false, 3, 0},
    {"a drawing done moving holds still to the wrap", 10, 0, 0, 0, 1, 10, 4, 0, 0, false, 5, 5},
    {"a hidden drawing changes nothing seen", 10, 0, 0, 0, 5, 6, 0, 0, 0, true, 1, kFar},
    {"a hidden moving drawing changes nothing seen", 10, 0, 0, 0, 1, 10, 10, 0, 0, true, 3, kFar},
    {"a hidden clip's action still runs", 10, 8, 0, 0, 5, 6, 0, 0, 0, true, 1, 6},
    {"a sound ahead", 10, 0, 0, 0, 0, 0, 0, 6, 9, false, 2, 3},
    {"a sound behind, after the wrap", 10, 0, 0, 0, 0, 0, 0, 2, 3, false, 5, 6},
    {"sounding now", 10, 0, 0, 0, 0, 0, 0, 2, 9, false, 5, 0},
    {"a hidden clip's sound is heard", 10, 0, 0, 0, 0, 0, 0, 6, 9, true, 2, 3},
};

TEST(QuietTicks, CountsTheTicksBeforeAPlayingClipMeetsAFrameThatMatters) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        QuietStage q(s);
        EXPECT_EQ(q.f.stage().quietTicks(kFar), s.quiet);
        EXPECT_EQ(q.f.stage().quietTicks(2), std::min<std::uint64_t>(s.quiet, 2)) << "counted up to the most asked";
    }
}

// Skipping the quiet ticks and then ticking on gives the frames, the tick count and the
// actions' order that ticking all the way gives, across wraps and the frames that matter.
TEST(QuietTicks, SkippingThemThenTickingOnEqualsTickingAllTheWay) {
    for (const Shape& s : kShapes) {
        for (const std::uint64_t span : {1u, 3u, 25u, 1000u}) {
            SCOPED_TRACE(std::string(s.name) + ", " + std::to_string(span) + " ticks");
            QuietStage ticked(s), skipped(s);
            for (std::uint64_t i = 0; i < span; ++i) ticked.f.stage().tick();
            std::uint64_t done = 0;
            while (done < span) {
                const std::uint64_t quiet = skipped.f.stage().skipQuietTicks(span - done);
                if (done == 0) {
                    EXPECT_EQ(quiet, std::min(s.quiet, span)) << "the first skip";
                }
                done += quiet;
                if (done < span) {
                    skipped.f.stage().tick();
                    ++done;
                }
            }
            EXPECT_EQ(frames(skipped.f.stage()), frames(ticked.f.stage()));
            EXPECT_EQ(skipped.f.stage().ticks(), ticked.f.stage().ticks());
            EXPECT_EQ(skipped.f.takeLog(), ticked.f.takeLog());
        }
    }
}

TEST(QuietTicks, AStageWhereNothingPlaysIsQuietForEver) {
    Fixture f;
    Symbol& root = f.symbol("root", 5);
    f.script(root).frame(1, [](ClipRef self) { self.stop(); });
    f.launch(root);
    EXPECT_EQ(f.stage().quietTicks(kFar), kFar);
    EXPECT_EQ(f.stage().skipQuietTicks(40), 40u);
    EXPECT_EQ(f.stage().ticks(), 40u);
    EXPECT_EQ(f.stage().root().currentFrame(), 1);
}

// The renderer is told when a skip moved a hidden clip past a change of its picture, so what
// it kept of that clip is not shown stale once the clip is shown again; a skip that changed
// nothing drawn leaves it alone.
TEST(QuietTicks, ASkipPastAHiddenChangeOfPictureTellsTheRenderer) {
    const Shape hidden{"", 10, 0, 0, 0, 5, 6, 0, 0, 0, true, 1, kFar};
    QuietStage q(hidden);
    std::uint64_t before = q.f.stage().revision();
    ASSERT_EQ(q.f.stage().skipQuietTicks(2), 2u);
    EXPECT_EQ(q.f.stage().revision(), before) << "frames 2 and 3 draw alike";
    before = q.f.stage().revision();
    ASSERT_EQ(q.f.stage().skipQuietTicks(2), 2u);
    EXPECT_NE(q.f.stage().revision(), before) << "the drawing came on frame 5";
}

// The nearest frame that matters among all playing clips counts, and a command that sets a
// clip playing (a tap that starts the delay's timer) ends a quiet that had no end.
TEST(QuietTicks, TheNearestClipCountsAndACommandCanBringItNearer) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& background = f.symbol("background", 2);
    Symbol& timer = f.symbol("timer", 48);
    Fixture::child(root, "background", background);
    Fixture::child(root, "timer", timer);
    f.script(timer).frame(1, [](ClipRef self) { self.stop(); });
    f.logEntry(timer, 48);
    f.launch(root);
    EXPECT_EQ(f.stage().quietTicks(kFar), kFar) << "only the background plays";
    f.at("timer").play();
    EXPECT_EQ(f.stage().quietTicks(kFar), 46u) << "the timer's 47th tick enters its last frame";
    EXPECT_EQ(f.stage().skipQuietTicks(kFar), 46u);
    EXPECT_EQ(f.at("background").currentFrame(), 1) << "46 ticks from frame 1 of 2";
    EXPECT_EQ(f.at("timer").currentFrame(), 47);
    f.stage().tick();
    EXPECT_EQ(f.takeLog(), "timer@48");
}

}  // namespace
}  // namespace stage::testing
