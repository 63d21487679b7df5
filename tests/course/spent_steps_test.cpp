// The next step where there is nothing after: on the quiz's last question and on each grammar
// topic's last page it is drawn faded, on every other frame as authored, and it still takes
// its tap (which leaves the question or the page where it is).
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "course/grammar_run.h"
#include "quiz/names.h"

namespace course::testing {
namespace {

bool looksSpent(CourseRun& run, std::string_view path) {
    const stage::ColorTransform& color = run.at(path).color();
    return color.am < 0.5;
}

bool looksAuthored(CourseRun& run, std::string_view path) { return run.at(path).color() == stage::ColorTransform{}; }

TEST(SpentSteps, TheQuizsNextLooksSpentOnTheLastQuestionAloneAndStillTakesItsTap) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kQuizOpener);
    for (int i = 0; i < 100 && run.playing(quiz::names::kPanel); ++i) run.ticks(1);
    const std::string next = quiz::names::inQuestions(quiz::names::kNext);
    const std::string previous = quiz::names::inQuestions(quiz::names::kPrevious);
    for (int frame = 1; frame < quiz::names::kLastQuestion; ++frame) {
        ASSERT_EQ(run.frame(quiz::names::kQuestionsPath), frame);
        EXPECT_TRUE(looksAuthored(run, next)) << "frame " << frame;
        run.click(next);
    }
    ASSERT_EQ(run.frame(quiz::names::kQuestionsPath), quiz::names::kLastQuestion);
    EXPECT_TRUE(looksSpent(run, next));
    EXPECT_TRUE(run.click(next)) << "the faded step still takes the tap";
    EXPECT_EQ(run.frame(quiz::names::kQuestionsPath), quiz::names::kLastQuestion);
    EXPECT_TRUE(looksSpent(run, next));
    run.click(previous);
    EXPECT_TRUE(looksAuthored(run, next)) << "back from the last question the step is usable again";
}

TEST(SpentSteps, EachTopicsNextLooksSpentOnItsLastPageAloneAndStillTakesItsTap) {
    for (int topic = 1; topic <= 6; ++topic) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        GrammarRun run;
        run.openTopic(topic);
        run.click(startPath(topic));
        for (int page = 1; page < pageCount(topic); ++page) {
            ASSERT_EQ(run.page(topic), page);
            EXPECT_TRUE(looksAuthored(run, nextPath(topic))) << "page " << page;
            run.click(nextPath(topic));
        }
        ASSERT_EQ(run.page(topic), pageCount(topic));
        EXPECT_TRUE(looksSpent(run, nextPath(topic)));
        EXPECT_TRUE(run.click(nextPath(topic)));
        EXPECT_EQ(run.page(topic), pageCount(topic));
        run.click(previousPath(topic));
        EXPECT_TRUE(looksAuthored(run, nextPath(topic)));
    }
}

}  // namespace
}  // namespace course::testing
