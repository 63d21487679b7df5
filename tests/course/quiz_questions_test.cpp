// The twenty questions: each judged right on its exact answer and wrong on every near miss,
// a fresh verdict after each edit, the reveal writing only its own field, the verdict cleared
// on every entry into a frame, the steps around the half-way page and at both ends, and the
// typed texts kept while the learner steps about and closes and opens the panel.
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "course/expected_quiz.h"

namespace course::testing {
namespace {

const std::string_view kQuestions = quiz::names::kQuestionsPath;
const std::string_view kVerdict = quiz::names::kVerdict;

// Each test gets its own CourseRun with the quiz panel already open and at rest. Frame 15 is the
// panel's open resting frame; frame 2, met later, is where it rests once closed.
struct QuizQuestions : ::testing::Test {
    CourseRun run;
    void SetUp() override {
        run.toMainScreen();
        // The result of this click is not looked at here: if the panel failed to open, the frame
        // assertion at the end of SetUp would stop the test.
        run.click(root::kQuizOpener);
        while (run.playing(quiz::names::kPanel)) run.ticks(1);
        ASSERT_EQ(run.frame(quiz::names::kPanel), 15);
    }

    // Steps with the learner's buttons to `frame`.
    void stepTo(int frame) {
        while (run.frame(kQuestions) < frame) ASSERT_TRUE(run.click(quiz::names::inQuestions(quiz::names::kNext)));
        while (run.frame(kQuestions) > frame) ASSERT_TRUE(run.click(quiz::names::inQuestions(quiz::names::kPrevious)));
    }
    // Sets the field's whole text at once, replacing what was there, and sends no key events. The
    // field may keep less than it was given, so read the result back with typed().
    void type(int question, const std::string& text) {
        run.at(questionPart(quiz::names::answerField, question)).setText(text);
    }
    std::string typed(int question) { return run.at(questionPart(quiz::names::answerField, question)).text(); }
    std::string revealed(int question) { return run.at(questionPart(quiz::names::revealField, question)).text(); }
    // Works through the question's own button, so that question must be on screen. It uses EXPECT
    // because GoogleTest's fatal assertions need a function returning void; after a failed click
    // the returned label is simply the one already showing.
    std::string check(int question) {
        EXPECT_TRUE(run.click(questionPart(quiz::names::checkButton, question)));
        return run.label(kVerdict);
    }
};

// Flips the case of the first character only: "get up" becomes "Get up", and "Go straight" becomes
// "go straight". The cast to unsigned char matters because the cctype functions are undefined for
// negative char values.
std::string withCapitalChanged(std::string answer) {
    const unsigned char first = static_cast<unsigned char>(answer[0]);
    answer[0] = static_cast<char>(std::isupper(first) ? std::tolower(first) : std::toupper(first));
    return answer;
}

TEST_F(QuizQuestions, EveryQuestionIsRightOnItsExactAnswerAndWrongOnEveryNearMiss) {
    for (const ExpectedQuestion& q : kExpectedQuestions) {
        SCOPED_TRACE("question " + std::to_string(q.frame));
        stepTo(q.frame);
        const std::string answer = q.answer;
        // One-word answers have no blank, so the position is npos and the doubled-blank variant
        // further down is left out for them.
        const std::size_t blank = answer.find(' ');
        struct Variant {
            const char* name;
            std::string text;
            std::string_view verdict;
        };
        // The variants run in this order on one frame without leaving it, so the verdict of one is
        // still showing when the next is checked. That is why the exact answer comes again after
        // the wrong ones: it shows that a wrong verdict does not stick.
        std::vector<Variant> variants = {
            {"the exact answer", answer, quiz::names::kRight},
            {"the empty text", "", quiz::names::kWrong},
            {"a trailing blank", answer + " ", quiz::names::kWrong},
            {"a leading blank", " " + answer, quiz::names::kWrong},
            {"a changed capital", withCapitalChanged(answer), quiz::names::kWrong},
            {"every letter capital", [&] {
                 std::string upper = answer;
                 for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 return upper;
             }(), quiz::names::kWrong},
            {"a letter short", answer.substr(0, answer.size() - 1), quiz::names::kWrong},
            {"the exact answer again", answer, quiz::names::kRight},
        };
        // Both halves meet at the first blank and the second half keeps it, so adding one more
        // doubles it: "get up" splits into "get" and " up" and gives "get  up". Later blanks stay
        // single.
        if (blank != std::string::npos)
            variants.push_back(
                {"a doubled blank", answer.substr(0, blank) + " " + answer.substr(blank), quiz::names::kWrong});
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(v.name) + ": \"" + v.text + "\"");
            type(q.frame, v.text);
            EXPECT_EQ(check(q.frame), v.verdict);
            EXPECT_EQ(typed(q.frame), v.text) << "the check leaves the typed text as it is";
            // Nothing in this test presses the reveal button, so any text here could only have
            // come from the check.
            EXPECT_EQ(revealed(q.frame), "") << "the check leaves the reveal field alone";
            EXPECT_EQ(run.frame(kQuestions), q.frame);
        }
    }
}

TEST_F(QuizQuestions, EachCheckGivesAFreshVerdictOnTheTextAsItStandsNow) {
    const ExpectedQuestion& q = kExpectedQuestions[13];  // "drive Ravy and Dara"
    stepTo(q.frame);
    const std::string answer = q.answer;
    // The edits are judged one after another on the same frame. The exact answer stands twice in a
    // row to show that repeating a check does not toggle the verdict, and "drive Ravy and dara"
    // changes a capital in the last word, which withCapitalChanged never reaches.
    const struct {
        std::string text;
        std::string_view verdict;
    } edits[] = {
        {answer, quiz::names::kRight}, {answer + "s", quiz::names::kWrong},          {answer, quiz::names::kRight},
        {answer, quiz::names::kRight}, {"drive Ravy and dara", quiz::names::kWrong}, {"", quiz::names::kWrong},
        {answer, quiz::names::kRight}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.text);
        type(q.frame, edit.text);
        EXPECT_EQ(check(q.frame), edit.verdict);
    }
}

TEST_F(QuizQuestions, TextInAnyScriptIsJudgedAndALongPasteIsCutAtTheFieldsLimit) {
    // The limit is read from the field's symbol rather than written here, so the test follows the
    // scene when the limit changes.
    const std::size_t limit = run.at(questionPart(quiz::names::answerField, 1)).symbol().text.limit;
    ASSERT_GE(limit, std::string("drive Ravy and Dara").size()) << "every answer fits its field";
    // The samples mix bytes outside ASCII with a run of 5000 letters. The long run must stay last,
    // because the expectation after the loop reads what it left in the field.
    for (const std::string& text : {std::string("\xe5\xad\xa6\xe3\x81\xb6"), std::string("\xd1\x83\xd1\x87\xd0\xb8\xd1\x82\xd1\x8c"),
                                   std::string("\xf0\x9f\x93\x9a study"), std::string("\xff\xfe"), std::string(5000, 'a')}) {
        SCOPED_TRACE(text.substr(0, 20));
        type(1, text);
        // Only an upper bound is asked for, since a field may shorten what it is given; the exact
        // cut is checked once, after the loop.
        EXPECT_LE(typed(1).size(), text.size());
        EXPECT_EQ(check(1), quiz::names::kWrong);
    }
    // The cut keeps the front of the paste: with a limit of 32, the 5000 letters leave 32.
    EXPECT_EQ(typed(1), std::string(limit, 'a'));
}

TEST_F(QuizQuestions, EnterChecksTheQuestionShownWhileThePanelIsOpen) {
    stepTo(5);
    type(5, "get up");
    // Sent before any check, while the indicator still shows no verdict, so a check set off by
    // this key would be seen. The verdict is read straight from the label here, because check()
    // would press the button itself.
    run.course().keyDown("a");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict) << "other keys check nothing";
    run.course().keyDown("return");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kRight);
    // The added blank turns a right answer into a wrong one, so the label has to change; with the
    // text left alone, a key that did nothing would pass unnoticed.
    type(5, "get up ");
    run.course().keyDown("keypad enter");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kWrong);

    stepTo(kHalfwayFrame);
    run.course().keyDown("return");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict) << "the half-way page has nothing to check";

    // Question 5 still holds "get up " with its trailing blank, so a check made while closing
    // would show the wrong verdict instead of none.
    stepTo(5);
    // No tick comes between this click and the key, so the key arrives while the panel is still on
    // its way to closing.
    run.click(quiz::names::kExitPath);
    run.course().keyDown("return");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict) << "a closing panel checks nothing";
    while (run.playing(quiz::names::kPanel)) run.ticks(1);
    run.course().keyDown("return");
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict) << "a panel at rest checks nothing";
}

TEST_F(QuizQuestions, TheRevealWritesOnlyItsOwnFieldAndTheCheckStillJudgesTheTypedText) {
    const ExpectedQuestion& q = kExpectedQuestions[2];  // "do you do"
    stepTo(q.frame);
    // An unfinished answer is typed and judged wrong first, so that a reveal touching the answer
    // field or the verdict would show up below.
    type(q.frame, "do you");
    ASSERT_EQ(check(q.frame), quiz::names::kWrong);
    // The second pass presses the button with the reveal field already filled: the answer must be
    // there once, not appended to itself.
    for (int reveal = 1; reveal <= 2; ++reveal) {
        SCOPED_TRACE("reveal " + std::to_string(reveal));
        ASSERT_TRUE(run.click(questionPart(quiz::names::revealButton, q.frame)));
        EXPECT_EQ(revealed(q.frame), q.answer);
        EXPECT_EQ(typed(q.frame), "do you") << "the answer field keeps the learner's text";
        EXPECT_EQ(run.label(kVerdict), quiz::names::kWrong) << "the verdict stays as it was";
        EXPECT_EQ(run.frame(kQuestions), q.frame);
    }
    // These fields are read without stepping to their frames, so their texts can be reached while
    // another question is on screen.
    for (const ExpectedQuestion& other : kExpectedQuestions) {
        if (other.frame == q.frame) continue;
        EXPECT_EQ(revealed(other.frame), "") << "question " << other.frame;
        EXPECT_EQ(typed(other.frame), "") << "question " << other.frame;
    }
    // At this point the reveal field holds the exact answer and the answer field holds "do you",
    // so a check reading the wrong field would give the right verdict.
    EXPECT_EQ(check(q.frame), quiz::names::kWrong) << "the check judges the typed text, not the revealed one";
    type(q.frame, q.answer);
    EXPECT_EQ(check(q.frame), quiz::names::kRight);
}

TEST_F(QuizQuestions, EveryEntryIntoAFrameClearsTheVerdict) {
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict) << "on its first appearance";
    struct Step {
        const char* name;
        std::string_view control;  // under the question clip
        int from;
        int to;
    };
    // The half-way page is frame 11, so the rows cover entering and leaving it from both sides as
    // well as a plain step each way.
    const Step steps[] = {
        {"forward to the next question", quiz::names::kNext, 1, 2},
        {"back to the previous question", quiz::names::kPrevious, 2, 1},
        {"forward onto the half-way page", quiz::names::kNext, 10, 11},
        {"back onto the half-way page", quiz::names::kPrevious, 12, 11},
        {"forward from the half-way page", quiz::names::kNext, 11, 12},
        {"back from the half-way page", quiz::names::kPrevious, 11, 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        stepTo(s.from);
        if (s.from != kHalfwayFrame) {
            type(s.from, "a wrong answer");
            ASSERT_EQ(check(s.from), quiz::names::kWrong);
        } else {
            // The half-way page has no check button, so the indicator is set by hand; otherwise
            // there would be no verdict for the step to clear.
            run.at(kVerdict).stopAt(quiz::names::kRight);  // whatever the indicator showed before
        }
        ASSERT_TRUE(run.click(quiz::names::inQuestions(s.control)));
        EXPECT_EQ(run.frame(kQuestions), s.to);
        EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict);
        // A matching label alone could be caught in passing, so the indicator must also be
        // standing still.
        EXPECT_FALSE(run.playing(kVerdict));
    }
    stepTo(5);
    type(5, "get up");
    ASSERT_EQ(check(5), quiz::names::kRight);
    // The field still holds "get up" on the return, so this also shows that entering a frame does
    // not judge the text already there.
    stepTo(6);
    stepTo(5);
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict)
        << "stepping away and back shows no verdict, whatever it showed";
}

TEST_F(QuizQuestions, TheStepsWalkEveryFrameOneAtATimeAndStopAtBothEnds) {
    const std::string next = quiz::names::inQuestions(quiz::names::kNext);
    const std::string previous = quiz::names::inQuestions(quiz::names::kPrevious);
    EXPECT_FALSE(run.exists(previous)) << "the first question has no previous step";
    const stage::ClipId nextControl = run.at(next).id();
    // Filled on frame 2, the first frame where the control exists, and compared on each later
    // frame. An id that changed would mean the control had been replaced between frames.
    std::optional<stage::ClipId> previousControl;
    for (int frame = 1; frame <= kQuestionClipFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(run.frame(kQuestions), frame);
        EXPECT_FALSE(run.playing(kQuestions));
        EXPECT_TRUE(run.at(next).id() == nextControl) << "the next step is one control throughout";
        if (frame >= 2) {
            if (!previousControl) previousControl = run.at(previous).id();
            EXPECT_TRUE(run.at(previous).id() == *previousControl) << "the previous step is one control from frame 2 on";
        }
        const bool question = frame != kHalfwayFrame;
        // Each function turns a frame into the name of one question part. All four parts must
        // exist on a question frame and none on the half-way page.
        for (std::string (*part)(int) :
             {quiz::names::checkButton, quiz::names::revealButton, quiz::names::answerField, quiz::names::revealField})
            EXPECT_EQ(run.exists(questionPart(part, frame)), question) << part(frame);
        // In the last pass this click is made on the last frame, which the expectation after the
        // loop relies on. The ticks that follow show that the clip does not move on later either.
        run.click(next);
    }
    EXPECT_EQ(run.frame(kQuestions), kQuestionClipFrames) << "next on the last frame stays there";
    run.ticks(5);
    EXPECT_EQ(run.frame(kQuestions), kQuestionClipFrames);
    for (int frame = kQuestionClipFrames; frame > 1; --frame) {
        ASSERT_EQ(run.frame(kQuestions), frame);
        run.click(previous);
    }
    EXPECT_EQ(run.frame(kQuestions), 1);
    EXPECT_FALSE(run.exists(previous));
    // The first frame has no previous button to click, so the clip is told directly to step back.
    run.at(kQuestions).prevFrame();  // a step back on the first frame
    EXPECT_EQ(run.frame(kQuestions), 1);
    EXPECT_EQ(run.label(kVerdict), quiz::names::kNoVerdict);
}

TEST_F(QuizQuestions, TypedAndRevealedTextsStayWhileTheLearnerStepsAboutAndClosesThePanel) {
    stepTo(3);
    type(3, "do you do");
    run.click(questionPart(quiz::names::revealButton, 3));
    stepTo(14);
    type(14, "drive Ravy");
    // Leaves question 3 and comes back to it, so its texts are read after the frame has been
    // entered anew, and the check then judges the kept text.
    stepTo(2);
    stepTo(3);
    EXPECT_EQ(typed(3), "do you do");
    EXPECT_EQ(revealed(3), "do you do");
    EXPECT_EQ(check(3), quiz::names::kRight);

    stepTo(14);
    run.click(quiz::names::kExitPath);
    while (run.playing(quiz::names::kPanel)) run.ticks(1);
    ASSERT_EQ(run.frame(quiz::names::kPanel), 2);
    run.click(root::kQuizOpener);
    while (run.playing(quiz::names::kPanel)) run.ticks(1);
    ASSERT_EQ(run.frame(quiz::names::kPanel), 15);
    EXPECT_EQ(run.frame(kQuestions), 14) << "the panel opens again on the question it closed on";
    EXPECT_EQ(typed(14), "drive Ravy");
    EXPECT_EQ(typed(3), "do you do");
}

}  // namespace
}  // namespace course::testing
