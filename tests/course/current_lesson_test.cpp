// The mark of the lesson the learner is in: on lesson 1 when the main screen comes, on the
// lesson chosen in the menu, and following the conversation into the next lesson and back
// whether it moves by the transport or by itself, while the vocabulary panel keeps the lesson
// last chosen. Taps on the tiles under it still choose (the touch sizes test hit-tests them).
#include <gtest/gtest.h>

#include <string>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "course/expected_script.h"

namespace course::testing {
namespace {

namespace menu = lessons::names;
namespace talk = conversation::names;

int markedLesson(CourseRun& run) { return run.frame(menu::kMarkPath); }

TEST(CurrentLesson, TheMainScreenComesWithLesson1MarkedAndTheMarkStandsStill) {
    CourseRun run;
    run.toMainScreen();
    EXPECT_EQ(markedLesson(run), 1);
    EXPECT_FALSE(run.playing(menu::kMarkPath));
    EXPECT_TRUE(run.at(menu::kMarkPath).passThrough()) << "taps pass to the tile under the mark";
    run.ticks(48);
    EXPECT_EQ(markedLesson(run), 1);
}

TEST(CurrentLesson, AChoiceInTheMenuMarksTheLessonChosen) {
    CourseRun run;
    run.toMainScreen();
    for (const int lesson : {7, 3, 10, 6, 5, 1, 2, 4, 9, 8}) {
        ASSERT_TRUE(run.click(menu::itemPath(lesson)));
        EXPECT_EQ(markedLesson(run), lesson) << "after choosing lesson " << lesson;
    }
}

// Every border between two lessons, crossed by next and crossed back by previous.
TEST(CurrentLesson, TheMarkFollowsTheTransportAcrossEveryBorderBetweenLessons) {
    CourseRun run;
    run.toMainScreen();
    for (int lesson = 1; lesson < 10; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        const int last = kExpectedLessons[lesson - 1].last;
        run.at(talk::kConversation).stopAt(last);
        EXPECT_EQ(markedLesson(run), lesson);
        run.click(talk::kNext);
        ASSERT_EQ(run.frame(talk::kConversation), last + 1);
        EXPECT_EQ(markedLesson(run), lesson + 1);
        run.click(talk::kPrevious);
        EXPECT_EQ(markedLesson(run), lesson);
    }
}

TEST(CurrentLesson, TheMarkFollowsTheConversationIntoTheNextLessonByItselfButTheVocabularyDoesNot) {
    CourseRun run;
    run.toMainScreen();
    const int vocabularyRest = run.frame(vocabulary::names::kPanel);
    // The last sentence of lesson 1 with the shortest pause: the conversation moves on alone.
    run.at(talk::kDelaySelector).stopAt(talk::kDelaySettings[0]);
    run.at(talk::kConversation).playFrom(kExpectedLessons[0].last);
    for (int i = 0; i < 2400 && run.frame(talk::kConversation) == kExpectedLessons[0].last; ++i) run.ticks(1);
    ASSERT_EQ(run.frame(talk::kConversation), kExpectedLessons[1].first);
    EXPECT_EQ(markedLesson(run), 2);
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), vocabularyRest) << "the vocabulary follows the menu alone";
}

}  // namespace
}  // namespace course::testing
