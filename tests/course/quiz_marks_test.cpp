// The quiz's marks beside its exact verdicts: why an answer right but for its capitals or its
// blanks is wrong, the score (a shown answer counting as not known), the summary on the last
// page with the way back through the questions missed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_run.h"
#include "course/expected_quiz.h"
#include "quiz/marks.h"
#include "quiz/names.h"

namespace course::testing {
namespace {

namespace qn = quiz::names;

// An empty hint stands for two outcomes, a right answer and one wrong in its letters, so the hint
// by itself does not tell whether an answer is right.
struct HintCase {
    const char* typed;
    const char* expected;
    std::string_view hint;
};

// Together the cases ask for a hint only when the letters agree in order once capitals and blanks
// are disregarded. A blank may be extra, doubled or lacking, as in "doyou do", but "do do you" has
// its words in another order and gets none.
TEST(AnswerHint, SaysWhatAloneKeepsAnAnswerFromBeingRight) {
    const std::vector<HintCase> cases = {
        {"study", "study", ""},
        {"Study", "study", qn::say::kCheckCapitals},          // a phone's keyboard capitalised it
        {"go straight", "Go straight", qn::say::kCheckCapitals},
        {"DRIVES RAVY AND DARA", "drives Ravy and Dara", qn::say::kCheckCapitals},
        {"study ", "study", qn::say::kCheckSpaces},           // a suggested word's blank
        {" study", "study", qn::say::kCheckSpaces},
        {"do you  do", "do you do", qn::say::kCheckSpaces},
        {"doyou do", "do you do", qn::say::kCheckSpaces},
        {"Study ", "study", qn::say::kCheckCapitals},         // both: the capitals first
        {"stady", "study", ""},                               // a wrong letter is a wrong answer
        {"studies", "study", ""},
        {"", "study", ""},
        {"do do you", "do you do", ""},
    };
    for (const HintCase& c : cases) {
        // The quotation marks make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.typed + "\" for \"" + c.expected + "\"");
        EXPECT_EQ(quiz::answerHint(c.typed, c.expected), c.hint);
    }
}

// Each test starts with the quiz open and still. A fatal failure in SetUp keeps GoogleTest from
// running the test body, so no test works on a half-open panel.
struct QuizMarks : ::testing::Test {
    CourseRun run;
    void SetUp() override {
        run.toMainScreen();
        ASSERT_TRUE(run.click(qn::kOpener));
        while (run.playing(qn::kPanel)) run.ticks(1);
        ASSERT_EQ(run.frame(qn::kPanel), qn::kPanelOpen);
    }
    // Clicks forward or backward a page at a time until the frame is reached, and does nothing
    // when already there. The assertion inside the loops ends them if a click is not taken, where
    // they would otherwise go on for good.
    void stepTo(int frame) {
        while (run.frame(qn::kQuestionsPath) < frame) ASSERT_TRUE(run.click(qn::inQuestions(qn::kNext)));
        while (run.frame(qn::kQuestionsPath) > frame) ASSERT_TRUE(run.click(qn::inQuestions(qn::kPrevious)));
    }
    // Finds the question by its frame and not by its place in the table, and gives an empty string
    // for a frame without a question.
    std::string answer(int question) {
        for (const ExpectedQuestion& q : kExpectedQuestions)
            if (q.frame == question) return q.answer;
        return "";
    }
    // Types `text` into the question's field and checks it: the indicator's label.
    std::string check(int question, const std::string& text) {
        stepTo(question);
        run.at(qn::inQuestions(qn::answerField(question))).setText(text);
        // An EXPECT and not an ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(run.click(qn::inQuestions(qn::checkButton(question))));
        return run.label(qn::kVerdict);
    }
    std::string text(std::string_view path) { return run.at(path).text(); }
};

TEST_F(QuizMarks, AnAnswerRightButForItsCapitalsOrBlanksIsWrongAndTheLineUnderItSaysWhy) {
    std::string capitalised = answer(1);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    // The step also relies on the first answer beginning with a small letter, or the text would
    // stay right.
    capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    EXPECT_EQ(check(1, capitalised), qn::kWrong) << "the verdict stays exact";
    EXPECT_EQ(text(qn::kHintPath), qn::say::kCheckCapitals);
    EXPECT_EQ(check(1, answer(1) + " "), qn::kWrong);
    EXPECT_EQ(text(qn::kHintPath), qn::say::kCheckSpaces);
    EXPECT_EQ(check(1, answer(1)), qn::kRight);
    EXPECT_EQ(text(qn::kHintPath), "");
    EXPECT_EQ(check(2, "nothing like it"), qn::kWrong);
    EXPECT_EQ(text(qn::kHintPath), "") << "a plainly wrong answer gets no hint";
    // Checks an answer wrong only by its blank just before moving on, so that the empty line on
    // the next page is the work of the move.
    EXPECT_EQ(check(2, answer(2) + " "), qn::kWrong);
    ASSERT_TRUE(run.click(qn::inQuestions(qn::kNext)));
    EXPECT_EQ(text(qn::kHintPath), "") << "another question, no hint";
}

TEST_F(QuizMarks, TheScoreCountsTheQuestionsJudgedRightAndAShownAnswerIsNotKnown) {
    EXPECT_EQ(text(qn::kScorePath), "0 of 20 right");
    check(1, answer(1));
    check(2, "wrong");
    EXPECT_EQ(text(qn::kScorePath), "1 of 20 right");
    check(2, answer(2));
    EXPECT_EQ(text(qn::kScorePath), "2 of 20 right") << "the last check of a question counts";
    check(1, "wrong now");
    EXPECT_EQ(text(qn::kScorePath), "1 of 20 right");
    // Shown, then copied: not known.
    stepTo(3);
    ASSERT_TRUE(run.click(qn::inQuestions(qn::revealButton(3))));
    EXPECT_EQ(check(3, answer(3)), qn::kRight) << "the verdict is the exact comparison still";
    EXPECT_EQ(text(qn::kScorePath), "1 of 20 right");
    // Question 2 was already known, so the score stays at 1. The check also brings the quiz back
    // to that question, where its reveal button can be clicked.
    check(2, answer(2));
    ASSERT_TRUE(run.click(qn::inQuestions(qn::revealButton(2))));
    EXPECT_EQ(text(qn::kScorePath), "0 of 20 right") << "showing a question known takes it back";
}

TEST_F(QuizMarks, TheLastPageSumsUpAndGoesBackThroughTheQuestionsMissedInTurn) {
    // Leaves out questions 4 and 13, so 18 of the 20 are right and the way back has two places to
    // visit.
    for (const ExpectedQuestion& q : kExpectedQuestions)
        if (q.frame != 4 && q.frame != 13) check(q.frame, q.answer);
    // One page short of the end, to show that the summary and its button depend on the page and
    // not only on the score.
    stepTo(qn::kLastQuestion - 1);
    EXPECT_EQ(text(qn::kSummaryPath), "") << "the summary is the last page's";
    EXPECT_FALSE(run.visible(qn::kMissedPath));
    stepTo(qn::kLastQuestion);
    EXPECT_EQ(text(qn::kScorePath), "18 of 20 right");
    EXPECT_EQ(text(qn::kSummaryPath), "18 of 20 right. Tap Next missed to go back to the 2 missed.");
    ASSERT_TRUE(run.visible(qn::kMissedPath));
    ASSERT_TRUE(run.click(qn::kMissedPath));
    EXPECT_EQ(run.frame(qn::kQuestionsPath), 4);
    EXPECT_EQ(run.label(qn::kVerdict), qn::kNoVerdict) << "the question comes afresh";
    EXPECT_TRUE(run.visible(qn::kMissedPath)) << "on through the missed";
    ASSERT_TRUE(run.click(qn::kMissedPath));
    EXPECT_EQ(run.frame(qn::kQuestionsPath), 13);
    // Question 13 is the last one missed, so the next click wraps round to 4. Visiting the two
    // without answering has not taken them off the list.
    ASSERT_TRUE(run.click(qn::kMissedPath));
    EXPECT_EQ(run.frame(qn::kQuestionsPath), 4) << "round again from the first";
    // Answering both empties the list, and the button goes at once, before the last page is
    // reached again.
    check(4, answer(4));
    check(13, answer(13));
    EXPECT_FALSE(run.visible(qn::kMissedPath)) << "nothing missed";
    stepTo(qn::kLastQuestion);
    EXPECT_EQ(text(qn::kSummaryPath), "All 20 right. Well done!");
    EXPECT_FALSE(run.visible(qn::kMissedPath));
}

}  // namespace
}  // namespace course::testing
