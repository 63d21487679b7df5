// The quiz in the real window on a private X server: the learner opens it, types an answer
// into the first question's field on the keyboard, taps its check button and sees the
// verdict drawn, compared with the same course drawn headless.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <thread>
#include <vector>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"

namespace e2e {
namespace {

// The course headless, for where things are and what the window should show.
struct Reference : CourseReference {
    void openQuiz() {
        click(behaviour::root::kQuizOpener);
        while (course.stage().at(quiz::names::kPanel).isPlaying()) course.tick();
    }
};

// Where the stage shows the quiz button, the first question, and its verdict beside the check.
constexpr StageBox kQuizTile{960, 230, 1100, 342};
constexpr StageBox kQuestionText{64, 120, 1216, 256};
constexpr StageBox kVerdict{924, 270, 1216, 340};

TEST(QuizInTheWindow, AnAnswerTypedOnTheKeyboardAndCheckedIsJudgedOnTheScreen) {
    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    Reference reference;
    const auto opener = reference.centresOf({std::string(behaviour::root::kQuizOpener)})[0];
    const Screenshot mainScreen = reference.draw();
    reference.openQuiz();
    const auto parts = reference.centresOf(
        {quiz::names::inQuestions(quiz::names::answerField(1)), quiz::names::inQuestions(quiz::names::checkButton(1))});
    const auto field = parts[0];
    const auto check = parts[1];
    const Screenshot open = reference.draw();
    reference.course.stage().at(quiz::names::inQuestions(quiz::names::answerField(1))).setText("is nice");
    reference.course.stage().click(reference.course.stage().at(quiz::names::inQuestions(quiz::names::checkButton(1))));
    const Screenshot right = reference.draw();
    ASSERT_GE(opener.first, 0);
    ASSERT_GE(field.first, 0);
    ASSERT_GE(check.first, 0);
    ASSERT_FALSE(sameIn(open, right, kVerdict)) << "the verdict must be visible to be seen";

    Process course({COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name());
    ASSERT_TRUE(within(30, [&] { return sameIn(server.screenshot(), mainScreen, kQuizTile); }))
        << "the main screen did not appear";
    server.tap(opener.first, opener.second);
    ASSERT_TRUE(within(20, [&] { return sameIn(server.screenshot(), open, kQuestionText); }))
        << "the quiz did not open on its first question";
    server.tap(field.first, field.second);
    server.type("is nice");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.tap(check.first, check.second);
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), right, kVerdict); }))
        << "the window does not show the verdict \"right\" after typing the answer and tapping Check";
    EXPECT_TRUE(course.running());
}

}  // namespace
}  // namespace e2e
