// Opening the grammar section from the main screen and leaving it through its exit: what the
// conversation does meanwhile, when the exit answers, and what a visit leaves behind.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/grammar_run.h"

namespace course::testing {
namespace {

// Each state gets a CourseRun of its own, since opening meets a playing track in the first case
// and a running delay timer in the second. The same expectations follow for both, so the outcome
// of opening must not depend on which of the two it interrupts.
TEST(GrammarSection, OpeningHaltsBothTracksAndCancelsAPendingPause) {
    struct Case {
        const char* name;
        bool pausePending;  // else the first sentence is still being spoken
    };
    for (const Case k : {Case{"while a sentence is spoken", false}, Case{"during the pause after it", true}}) {
        SCOPED_TRACE(k.name);
        CourseRun run;
        run.toMainScreen();
        run.ticks(5);
        // The track has to finish its sentence before the timer starts, so this ticks until the
        // pause is really running instead of assuming a length for the sentence.
        if (k.pausePending)
            while (!run.playing(conversation::names::kDelayTimer)) run.ticks(1);
        // Guards the set-up: the track plays in the first case and has fallen silent in the
        // second. Without it both cases could pass from the same state.
        ASSERT_EQ(run.playing(conversation::names::kFirstHalfTrack), !k.pausePending);
        // The frame and the delay setting are read before the click, so the comparisons below
        // would show a change made by opening itself.
        const int standing = run.frame(conversation::names::kFirstHalfTrack);
        const std::string setting = run.label(root::kDelaySelector);

        run.click(root::kGrammarOpener);
        EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack));
        EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
        EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), standing) << "halted where it stood";
        EXPECT_FALSE(run.playing(conversation::names::kDelayTimer));
        // The timer is rewound to frame 1, whereas the track only halts and keeps its frame. A
        // timer merely stopped midway would fail here.
        EXPECT_EQ(run.frame(conversation::names::kDelayTimer), 1);
        EXPECT_EQ(run.frame(grammar::names::kBoard), 2);
        EXPECT_TRUE(run.playing(grammar::names::kBoard));

        // The board moves a frame per tick, so it needs 363 ticks from frame 2 to its stop at 365.
        // The remaining ticks show that it stays there and that no pause left running moves the
        // conversation on.
        run.ticks(600);
        EXPECT_EQ(run.frame(conversation::names::kConversation), 1) << "the conversation waits on its sentence";
        EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), standing);
        EXPECT_EQ(run.label(root::kDelaySelector), setting) << "the delay setting is left alone";
        EXPECT_EQ(run.frame(grammar::names::kBoard), 365) << "the board stops open";
        EXPECT_FALSE(run.playing(grammar::names::kBoard));
    }
}

// Absence is checked with exists() and not with visibility: at rest the cards and the stage holder
// are not on the board at all. After the click no tick is run, so they must arrive with the
// opening itself.
TEST(GrammarSection, TheBoardShowsNothingAtRestAndBringsEverythingOnOpening) {
    CourseRun run;
    run.toMainScreen();
    EXPECT_EQ(run.frame(grammar::names::kBoard), 1);
    EXPECT_FALSE(run.playing(grammar::names::kBoard));
    for (int card = 1; card <= 6; ++card) EXPECT_FALSE(run.exists(cardPath(card))) << card;
    EXPECT_FALSE(run.exists(grammar::names::boardChild(grammar::names::kStageHolder)));
    EXPECT_TRUE(run.playing(grammar::names::kBackground)) << "it plays while the section is closed";

    run.click(root::kGrammarOpener);
    for (int card = 1; card <= 6; ++card) {
        // Either frame 1 or 2 counts as the start, which tells a card just entering from one that
        // has run on.
        EXPECT_LE(run.frame(cardPath(card)), 2) << "card " << card << " starts its entrance";
        EXPECT_TRUE(run.playing(cardPath(card))) << card;
    }
    EXPECT_TRUE(run.exists(stagePath(1)));
}

TEST(GrammarSection, TheOpenerPlaysOnAsThePointerComesAndGoes) {
    CourseRun run;
    run.toMainScreen();
    for (const bool entering : {true, false}) {
        // Stopped by hand before each event, so that playing afterwards can only come from the
        // pointer's coming or going.
        run.at(root::kGrammarOpener).stop();
        entering ? run.enter(root::kGrammarOpener) : run.leave(root::kGrammarOpener);
        EXPECT_TRUE(run.playing(root::kGrammarOpener)) << (entering ? "enter" : "leave");
    }
}

TEST(GrammarSection, TheExitAnswersOnlyFromItsHoldersFrame43) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kGrammarOpener);
    const std::string exit = grammarExitPath();
    // The board opens on frame 2 while its exit holder begins on 1, so 41 ticks put the board on
    // 43 and the holder on 42. The exit depends on the holder's frame: the board already stands on
    // 43 here and the exit still does not answer.
    run.ticks(41);
    ASSERT_EQ(run.frame(grammar::names::boardChild(grammar::names::kExitHolder)), 42);
    EXPECT_FALSE(run.at(exit).handCursor());
    run.click(exit);
    EXPECT_EQ(run.frame(grammar::names::kBoard), 43) << "before frame 43 the exit does nothing";
    EXPECT_TRUE(run.playing(grammar::names::kBackground)) << "and the background plays on";

    // This single tick takes the holder from 42 to 43, the frame on which the exit gets its hand
    // cursor and the background is put on frame 2 and halted.
    run.ticks(1);
    EXPECT_TRUE(run.at(exit).handCursor());
    EXPECT_EQ(run.frame(grammar::names::kBackground), 2);
    EXPECT_FALSE(run.playing(grammar::names::kBackground)) << "paused while the exit is usable";
    for (const bool entering : {true, false}) {
        run.at(exit).stop();
        entering ? run.enter(exit) : run.leave(exit);
        EXPECT_TRUE(run.playing(exit)) << (entering ? "enter" : "leave");
    }
    // From 43 the holder needs nine ticks to reach 52. Twenty would carry it well past, so finding
    // it on 52 shows that it stops there.
    run.ticks(20);
    EXPECT_EQ(run.frame(grammar::names::boardChild(grammar::names::kExitHolder)), 52);
    EXPECT_FALSE(run.playing(grammar::names::boardChild(grammar::names::kExitHolder)));

    // The same click that did nothing a tick before frame 43 now sends the board to frame 1, which
    // takes the exit holder off the board with it.
    run.click(exit);
    EXPECT_EQ(run.frame(grammar::names::kBoard), 1);
    EXPECT_FALSE(run.playing(grammar::names::kBoard));
    EXPECT_FALSE(run.exists(grammar::names::boardChild(grammar::names::kExitHolder)));
    EXPECT_EQ(run.frame(grammar::names::kBackground), 2);
    EXPECT_TRUE(run.playing(grammar::names::kBackground)) << "it plays again from frame 2";
}

TEST(GrammarSection, LeavingSilencesTheTopicAndResumesNothing) {
    GrammarRun run;
    const int standing = run.frame(conversation::names::kFirstHalfTrack);
    run.openTopic(2);
    run.click(startPath(2));
    run.ticks(100);
    // The narration has to be sounding before the exit is clicked, or the silence after it would
    // prove nothing.
    ASSERT_TRUE(run.playing(narrationOf(2, 1)));

    run.click(grammarExitPath());
    EXPECT_TRUE(run.narrationSilent());
    EXPECT_EQ(run.frame(grammar::names::kBoard), 1);
    // Waits so that anything resumed late would show: a running track would leave its standing
    // frame, and a finished pause would move the conversation off sentence 1.
    run.ticks(500);
    EXPECT_TRUE(run.narrationSilent());
    EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack)) << "the conversation is not resumed";
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), standing);
    EXPECT_FALSE(run.playing(conversation::names::kDelayTimer));
    EXPECT_EQ(run.frame(conversation::names::kConversation), 1);
}

TEST(GrammarSection, TheNextVisitStartsAfresh) {
    GrammarRun run;
    run.openTopic(3);
    run.click(startPath(3));
    run.click(nextPath(3));
    // Confirms that topic 3 really was left on page 2, so the title page found on the next visit
    // is a reset and not a page never turned.
    ASSERT_EQ(run.page(3), 2);
    run.click(grammarExitPath());

    run.click(root::kGrammarOpener);
    // Looked at straight after the click, before any tick, because waitForCards lets the entrances
    // run to their end.
    for (int card = 1; card <= 6; ++card) EXPECT_LE(run.frame(cardPath(card)), 2) << "card " << card << " enters again";
    run.waitForCards();
    for (int card = 1; card <= 6; ++card) EXPECT_EQ(run.label(cardPath(card)), grammar::names::kCardRestLabel) << card;
    for (int topic = 1; topic <= 6; ++topic) {
        EXPECT_EQ(run.frame(stagePath(topic)), 1) << "stage " << topic << " at rest";
        EXPECT_EQ(run.frame(pagesPath(topic)), 1) << "topic " << topic << " on its title page";
    }
    EXPECT_TRUE(run.narrationSilent());
    EXPECT_TRUE(run.openTopics().empty());
}

TEST(GrammarSection, ACardStillInItsEntranceIgnoresClicks) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kGrammarOpener);
    run.ticks(60);
    // One click goes to a card and one to a button, both in mid-entrance. The 120 ticks that
    // follow let the entrances finish, so a click merely held back until then would also show, as
    // a card off its rest label or a stage off frame 1.
    run.click(cardPath(6));
    run.click(buttonPath(1));
    run.ticks(120);
    for (int card = 1; card <= 6; ++card) EXPECT_EQ(run.label(cardPath(card)), grammar::names::kCardRestLabel) << card;
    for (int topic = 1; topic <= 6; ++topic) EXPECT_EQ(run.frame(stagePath(topic)), 1) << topic;
}

}  // namespace
}  // namespace course::testing
