// Whatever takes the conversation over tells the practice tools so by one notice, whichever
// control it came from: each panel over the conversation holds it waiting, whether it stood in
// the pause between sentences or in the time to repeat; the about panel leaves it running.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "content/load_package.h"
#include "conversation/names.h"
#include "course/course_run.h"
#include "grammar/names.h"
#include "practice/names.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "vocabulary/names.h"

namespace course::testing {
namespace {

namespace cn = conversation::names;
namespace pn = practice::names;
namespace root = behaviour::root;

struct Opener {
    std::string_view control;
    std::string_view panel;
};

constexpr Opener kOpeners[] = {
    {root::kVocabularyOpener, vocabulary::names::kPanel},
    {root::kGrammarOpener, grammar::names::kBoard},
    {root::kQuizOpener, quiz::names::kPanel},
    {root::kRecorderOpener, recorder::names::kPanel},
};

// The words are marked from the word times the narration keeps.
const content::Package& narratedPackage() {
    static const content::Package package =
        content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = COURSE_NARRATION_DIR});
    return package;
}

enum class Waiting { Pause, TimeToRepeat };

// A run on the main screen whose first sentence has been said and which now waits, in the
// pause before the next sentence or in the time to repeat it.
void untilItWaits(CourseRun& run, Waiting waiting) {
    run.toMainScreen();
    if (waiting == Waiting::TimeToRepeat) run.click(pn::kRepeatPausePath);
    for (int i = 0; i < 2000 && run.playing(cn::kFirstHalfTrack); ++i) run.ticks(1);
    ASSERT_EQ(run.frame(cn::kConversation), 1);
    ASSERT_TRUE(run.playing(waiting == Waiting::Pause ? cn::kDelayTimer : pn::kWaitPath));
}

bool conversationMoves(CourseRun& run) {
    return run.playing(cn::kFirstHalfTrack) || run.playing(cn::kSecondHalfTrack) || run.playing(cn::kDelayTimer) ||
           run.playing(pn::kWaitPath) || run.playing(cn::kConversation);
}

TEST(TakeOver, EveryPanelOverTheConversationHoldsItWaiting) {
    for (const Waiting waiting : {Waiting::Pause, Waiting::TimeToRepeat}) {
        for (const Opener& opener : kOpeners) {
            SCOPED_TRACE(std::string(opener.control) + (waiting == Waiting::Pause ? " in the pause" : " in the wait"));
            CourseRun run;
            untilItWaits(run, waiting);
            ASSERT_TRUE(run.click(opener.control));
            run.ticks(1);
            EXPECT_GT(run.frame(opener.panel), 1) << "the panel comes out";
            EXPECT_FALSE(conversationMoves(run));
            // Longer than the longest pause and the time to repeat the first sentence.
            run.ticks(600);
            EXPECT_EQ(run.frame(cn::kConversation), 1) << "the conversation went on behind the panel";
            EXPECT_FALSE(conversationMoves(run));
            EXPECT_EQ(run.frame(pn::kWaitPath), pn::kWaitRest);
        }
    }
}

TEST(TakeOver, TheAboutPanelLeavesTheConversationRunning) {
    for (const Waiting waiting : {Waiting::Pause, Waiting::TimeToRepeat}) {
        SCOPED_TRACE(waiting == Waiting::Pause ? "in the pause" : "in the wait");
        CourseRun run;
        untilItWaits(run, waiting);
        ASSERT_TRUE(run.click(root::kAbout));
        for (int i = 0; i < 600 && run.frame(cn::kConversation) == 1; ++i) run.ticks(1);
        EXPECT_EQ(run.frame(cn::kConversation), 2);
    }
}

// The narration halted, by any control, takes the mark of the word being spoken with it.
TEST(TakeOver, EveryWayOfHaltingTheNarrationClearsTheWordsMark) {
    for (const std::string_view control : {root::kPause, root::kStop, root::kVocabularyOpener, root::kGrammarOpener,
                                           root::kQuizOpener, root::kRecorderOpener}) {
        SCOPED_TRACE(control);
        CourseRun run(narratedPackage());
        run.toMainScreen();
        for (int i = 0; i < 200 && run.at(pn::kSentenceTextPath).highlight().empty(); ++i) run.ticks(1);
        ASSERT_FALSE(run.at(pn::kSentenceTextPath).highlight().empty()) << "a word is marked as it is said";
        ASSERT_TRUE(run.click(control));
        EXPECT_TRUE(run.at(pn::kSentenceTextPath).highlight().empty());
    }
}

}  // namespace
}  // namespace course::testing
