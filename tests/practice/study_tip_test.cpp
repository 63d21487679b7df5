// The study tip goes with the lesson: lesson 1's on the main screen, the chosen lesson's after
// a choice in the menu, the next lesson's when the conversation crosses into it; a tip the
// learner stepped to by hand stays while the conversation moves within the lesson.
#include <gtest/gtest.h>

#include <string>

#include "course/course_run.h"
#include "course/expected_script.h"

namespace course::testing {
namespace {

constexpr const char* kTips = "lessonmovie";

struct StudyTip : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }
    int tip() { return run.frame(kTips); }
};

TEST_F(StudyTip, TheCardHasATipForEveryLessonAndStartsOnLesson1s) {
    EXPECT_EQ(run.at(kTips).totalFrames(), 10);
    EXPECT_EQ(tip(), 1);
    EXPECT_FALSE(run.playing(kTips));
}

TEST_F(StudyTip, AChoiceInTheMenuTurnsTheCardToTheChosenLessonsTip) {
    for (const int lesson : {6, 2, 10, 1, 9, 3, 8, 4, 7, 5}) {
        run.click("lessonmenu/lesson" + std::to_string(lesson));
        EXPECT_EQ(tip(), lesson) << "after choosing lesson " << lesson;
        EXPECT_FALSE(run.playing(kTips));
    }
}

TEST_F(StudyTip, ATipSteppedToByHandStaysWithinTheLessonAndTheNextLessonBringsItsOwn) {
    run.click("lessonmenu/lesson3");
    run.click("nextl");
    run.click("nextl");
    ASSERT_EQ(tip(), 5);
    const int last = kExpectedLessons[2].last;
    run.at("txtcon").stopAt(last - 1);
    run.click("nextb");
    ASSERT_EQ(run.frame("txtcon"), last);
    EXPECT_EQ(tip(), 5) << "still lesson 3: the learner's choice of tip stands";
    run.click("nextb");
    ASSERT_EQ(run.frame("txtcon"), last + 1);
    EXPECT_EQ(tip(), 4) << "lesson 4's own tip";
    run.click("prevb");
    EXPECT_EQ(tip(), 3) << "back in lesson 3, its tip again";
}

}  // namespace
}  // namespace course::testing
