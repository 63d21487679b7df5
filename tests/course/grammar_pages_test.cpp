// The topic pages and their narration: the title page and start, the narration turning the
// pages by itself, stepping by hand at either end and after the narration has ended, topic 4's
// seams between its narration clips, topic 6's extra wiring, and the stages silencing it all.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/grammar_run.h"

namespace course::testing {
namespace {

// Opens the topic and starts it from its title page.
void start(GrammarRun& run, int topic) {
    run.openTopic(topic);
    run.click(startPath(topic));
}

// Steps by hand to the page, starting the topic first.
void reach(GrammarRun& run, int topic, int page) {
    start(run, topic);
    while (run.page(topic) < page) run.click(nextPath(topic));
}

std::string clipPath(int topic, int page) { return narrationPath(clipOf(topic, page).name); }

// The frame the page's narration starts on: 2 on a clip's first page, else its label's.
int startFrame(GrammarRun& run, int topic, int page) {
    const ClipFacts& clip = clipOf(topic, page);
    if (page == clip.firstPage) return 2;
    return *run.at(narrationPath(clip.name)).symbol().frameOfLabel(pageLabel(clip, page));
}

// The page is shown and its narration has just started on its clip, which plays.
void expectNarrating(GrammarRun& run, int topic, int page) {
    EXPECT_EQ(run.page(topic), page);
    EXPECT_EQ(run.frame(clipPath(topic, page)), startFrame(run, topic, page)) << "page " << page;
    EXPECT_TRUE(run.playing(clipPath(topic, page))) << "page " << page;
}

TEST(GrammarPages, TheTitlePageIsSilentUntilStart) {
    GrammarRun run;
    run.openTopic(1);
    EXPECT_EQ(run.page(1), 0);
    EXPECT_FALSE(run.exists(nextPath(1)));
    run.ticks(200);
    EXPECT_TRUE(run.narrationSilent());
    run.click(startPath(1));
    expectNarrating(run, 1, 1);
    EXPECT_FALSE(run.exists(startPath(1)));
}

// Each turning frame of a clip turns to the next page; the clip then stops on its end frame.
TEST(GrammarPages, LeftAloneTopic2TurnsAtItsTurningFramesAndFallsSilentAtItsEnd) {
    GrammarRun run;
    const ClipFacts& l2 = narrationClips()[1];
    start(run, 2);
    std::vector<int> turns;
    int before = run.frame(narrationOf(2, 1));
    int page = run.page(2);
    for (int tick = 0; tick < 18000 && run.playing(narrationOf(2, 1)); ++tick) {
        run.ticks(1);
        if (run.page(2) != page) {
            turns.push_back(before + 1);
            EXPECT_EQ(run.page(2), page + 1) << "one page a turn";
            page = run.page(2);
            expectNarrating(run, 2, page);
        }
        before = run.frame(narrationOf(2, 1));
    }
    EXPECT_EQ(turns, l2.turns);
    EXPECT_EQ(run.page(2), 7);
    EXPECT_EQ(run.frame(narrationOf(2, 1)), l2.end);
    EXPECT_FALSE(run.playing(narrationOf(2, 1)));
    run.ticks(100);
    EXPECT_EQ(run.page(2), 7);
}

TEST(GrammarPages, EveryTopicTurnsEachPageAtItsOwnTurningFrame) {
    for (const ClipFacts& clip : narrationClips()) {
        SCOPED_TRACE(clip.name);
        GrammarRun run;
        run.openTopic(clip.topic);
        run.click(startPath(clip.topic));
        while (run.page(clip.topic) < clip.firstPage) run.click(nextPath(clip.topic));
        const std::string path = narrationPath(clip.name);
        for (std::size_t i = 0; i < clip.turns.size(); ++i) {
            const int page = clip.firstPage + static_cast<int>(i);
            // From the page's start, the turn comes exactly when the clip enters the turning frame.
            run.at(path).playFrom(clip.turns[i] - 1);
            ASSERT_EQ(run.page(clip.topic), page);
            run.ticks(1);
            EXPECT_EQ(run.page(clip.topic), page + 1) << "turning frame " << clip.turns[i];
        }
    }
}

TEST(GrammarPages, SteppingForwardStartsThePagesNarrationAtOnce) {
    GrammarRun run;
    reach(run, 3, 3);
    run.ticks(100);
    run.click(nextPath(3));
    expectNarrating(run, 3, 4);
    EXPECT_EQ(run.label(narrationOf(3, 1)), pageLabel(clipOf(3, 4), 4));
    int before = 0;
    while (run.page(3) == 4) {
        before = run.frame(narrationOf(3, 1));
        run.ticks(1);
    }
    EXPECT_EQ(before + 1, 13314) << "the turn to page 5 comes at its turning frame";
    expectNarrating(run, 3, 5);
}

TEST(GrammarPages, SteppingBackRestartsTheNarrationOfThePageBefore) {
    struct Case {
        int topic, from;
    };
    for (const Case k : {Case{1, 2}, Case{2, 2}, Case{5, 4}, Case{6, 10}}) {
        SCOPED_TRACE(::testing::Message() << "topic " << k.topic << " page " << k.from);
        GrammarRun run;
        reach(run, k.topic, k.from);
        run.ticks(50);
        run.click(previousPath(k.topic));
        expectNarrating(run, k.topic, k.from - 1);
    }
}

TEST(GrammarPages, NextOnTheLastPageChangesNothing) {
    GrammarRun run;
    reach(run, 1, 3);
    run.ticks(30);
    const int standing = run.frame(narrationOf(1, 1));
    run.click(nextPath(1));
    EXPECT_EQ(run.page(1), 3);
    EXPECT_EQ(run.frame(narrationOf(1, 1)), standing);
    EXPECT_TRUE(run.playing(narrationOf(1, 1)));
    while (run.playing(narrationOf(1, 1))) run.ticks(1);
    EXPECT_EQ(run.frame(narrationOf(1, 1)), 6049) << "it plays on to its end frame";
}

TEST(GrammarPages, PreviousOnPage1KeepsThePage) {
    GrammarRun run;
    start(run, 2);
    run.ticks(30);
    EXPECT_FALSE(run.exists(previousPath(2))) << "page 1 has no previous control";
    EXPECT_EQ(run.page(2), 1);
}

TEST(GrammarPages, AfterTheEndFrameAStepBackNarratesAgainAndTurnsBackByItself) {
    GrammarRun run;
    reach(run, 5, 6);
    while (run.playing(narrationOf(5, 1))) run.ticks(1);
    ASSERT_EQ(run.frame(narrationOf(5, 1)), 12872);
    run.click(previousPath(5));
    expectNarrating(run, 5, 5);
    while (run.page(5) == 5) run.ticks(1);
    expectNarrating(run, 5, 6);
    run.click(nextPath(5));
    EXPECT_EQ(run.page(5), 6);
}

// At each seam of topic 4 the page reached starts its own clip and silences the one across.
TEST(GrammarPages, Topic4HandsOverBetweenItsClipsBothWays) {
    struct Case {
        const char* name;
        int from;
        bool byHand;
        bool forward;
        int to;
        std::string playing;  // the clip of page `to`
        std::string silenced;  // the clip of page `from`
    };
    const Case cases[] = {
        {"turning from 11 to 12", 11, false, true, 12, clipOf(4, 12).name, clipOf(4, 11).name},
        {"stepping from 11 to 12", 11, true, true, 12, clipOf(4, 12).name, clipOf(4, 11).name},
        {"stepping back from 12 to 11", 12, true, false, 11, clipOf(4, 11).name, clipOf(4, 12).name},
        {"turning from 17 to 18", 17, false, true, 18, clipOf(4, 18).name, clipOf(4, 12).name},
        {"stepping from 17 to 18", 17, true, true, 18, clipOf(4, 18).name, clipOf(4, 12).name},
        {"stepping back from 18 to 17", 18, true, false, 17, clipOf(4, 12).name, clipOf(4, 18).name},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GrammarRun run;
        reach(run, 4, k.from);
        run.ticks(20);
        if (!k.byHand) {
            while (run.page(4) == k.from) run.ticks(1);
        } else {
            run.click(k.forward ? nextPath(4) : previousPath(4));
        }
        expectNarrating(run, 4, k.to);
        EXPECT_TRUE(run.playing(narrationPath(k.playing)));
        EXPECT_EQ(run.frame(narrationPath(k.silenced)), 1);
        EXPECT_FALSE(run.playing(narrationPath(k.silenced)));
        if (!k.forward) {
            EXPECT_EQ(run.label(narrationPath(k.playing)), pageLabel(clipOf(4, k.to), k.to));
        }
    }
}

TEST(GrammarPages, Topic6ControlsMoveExactlyOnePageAfterTheirExtraWiring) {
    GrammarRun run;
    start(run, 6);
    for (int page = 2; page <= 10; ++page) {
        run.click(nextPath(6));
        ASSERT_EQ(run.page(6), page) << "next after page 2 was visited";
    }
    run.click(nextPath(6));
    EXPECT_EQ(run.page(6), 10);
    for (int page = 9; page >= 1; --page) {
        run.click(previousPath(6));
        ASSERT_EQ(run.page(6), page) << "previous after page 10 was visited";
    }
    for (int page = 2; page <= 4; ++page) {
        run.click(nextPath(6));
        ASSERT_EQ(run.page(6), page) << "and again";
    }
}

TEST(GrammarPages, OpeningAnotherTopicSilencesTheOneBeneathWhichKeepsItsPage) {
    GrammarRun run;
    reach(run, 1, 2);
    run.ticks(40);
    ASSERT_TRUE(run.playing(narrationOf(1, 1)));
    run.click(cardPath(cardOfTopic(2)));
    run.ticks(1);
    EXPECT_TRUE(run.narrationSilent()) << "the opening stage silences the narration";
    run.settle();
    EXPECT_EQ(run.openTopics(), (std::vector<int>{1, 2}));
    EXPECT_EQ(run.page(1), 2);
    EXPECT_EQ(run.page(2), 0);

    run.click(closePath(cardOfTopic(2)));
    run.settle();
    EXPECT_EQ(run.openTopics(), (std::vector<int>{1}));
    EXPECT_EQ(run.page(1), 2) << "back in view on its page";
    run.ticks(200);
    EXPECT_TRUE(run.narrationSilent()) << "and silent until the learner steps";
    run.click(nextPath(1));
    expectNarrating(run, 1, 3);
}

TEST(GrammarPages, ClosingATopicSilencesItAndReturnsItsPagesToTheTitlePage) {
    for (int topic = 1; topic <= 6; ++topic) {
        SCOPED_TRACE(topic);
        GrammarRun run;
        reach(run, topic, 2);
        ASSERT_TRUE(run.playing(clipPath(topic, 2)));
        run.click(closePath(cardOfTopic(topic)));
        // The stage's closing action runs on its frame 12 or 13.
        run.ticks(1);
        EXPECT_TRUE(run.narrationSilent());
        EXPECT_EQ(run.page(topic), 0);
        run.settle();
        EXPECT_EQ(run.frame(stagePath(topic)), 1);
        EXPECT_FALSE(run.playing(stagePath(topic)));
        run.openTopic(topic);
        EXPECT_EQ(run.page(topic), 0) << "opened again on its title page";
        EXPECT_TRUE(run.narrationSilent());
    }
}

// Every clip sounding at once is not a state the learner can reach; it shows that each stage
// silences the narration of every topic, not only its own.
TEST(GrammarPages, EachStageSilencesAllEightClipsAsItOpensAndAsItCloses) {
    for (int topic = 1; topic <= 6; ++topic) {
        SCOPED_TRACE(topic);
        GrammarRun run;
        auto soundAll = [&run] {
            for (const ClipFacts& clip : narrationClips()) run.at(narrationPath(clip.name)).playFrom(100);
        };
        soundAll();
        run.click(cardPath(cardOfTopic(topic)));
        run.ticks(1);
        ASSERT_EQ(run.frame(stagePath(topic)), 2);
        EXPECT_TRUE(run.narrationSilent()) << "opening";
        run.settle();
        soundAll();
        run.click(closePath(cardOfTopic(topic)));
        run.ticks(1);
        EXPECT_TRUE(run.narrationSilent()) << "closing";
    }
}

}  // namespace
}  // namespace course::testing
