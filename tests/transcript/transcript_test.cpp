// The conversation so far through the simulator's course: the panel lists the lesson's lines
// up to the shown sentence and follows the conversation, open or reopened; its arrows scroll
// it; a tap on a line says that line and stops short of its stop point, so the conversation
// keeps waiting under the panel, as it waits under the other panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_run.h"
#include "input/input_router.h"
#include "transcript/names.h"

namespace course::testing {
namespace {

namespace tn = transcript::names;

struct Transcript : ::testing::Test {
    CourseRun run;
    void SetUp() override {
        run.toMainScreen();
        run.click(root::kStop);
        run.at("timerr").stopAt("t1");  // a pause after each sentence, were one to begin
    }
    void show(int sentence) { run.at("txtcon").stopAt(sentence); }
    void open() {
        ASSERT_TRUE(run.click(tn::kOpenerPath));
        for (int i = 0; i < 60 && run.frame(tn::kPanel) != tn::kOpenFrame; ++i) run.ticks(1);
        ASSERT_EQ(run.frame(tn::kPanel), tn::kOpenFrame);
    }
    void close() {
        ASSERT_TRUE(run.click(tn::kExitPath));
        run.ticks(30);
        ASSERT_EQ(run.frame(tn::kPanel), tn::kRestFrame);
    }
    // The rows as "name: line", with a star on the shown one; hidden rows left out.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int row = 1; row <= tn::kRows; ++row) {
            const std::string path = tn::rowPath(row);
            if (!run.visible(path)) continue;
            out.push_back((run.frame(path) == tn::kRowShown ? "*" : "") + run.at(path + "/name").text() + ": " +
                          run.at(path + "/line").text());
        }
        return out;
    }
};

TEST_F(Transcript, TheLinesSoFarFollowTheConversationAndTheArrowsScrollThem) {
    show(3);
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Susan: Hello! My name is Susan.",
                                                "John: Hi, I'm John. Nice to meet you.", "*Susan: You too, John."}));
    EXPECT_FALSE(run.visible(tn::kUpPath));
    EXPECT_FALSE(run.visible(tn::kDownPath));
    EXPECT_EQ(run.frame(tn::rowPath(3) + "/face"), run.at(tn::rowPath(1) + "/face").currentFrame())
        << "Susan's face on both of her lines";
    EXPECT_NE(run.frame(tn::rowPath(2) + "/face"), run.frame(tn::rowPath(1) + "/face")) << "John's is another";

    // Moved on while open (the conversation moves only by the learner's hand then).
    show(9);
    std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), "Susan: Where are you from?") << "lines 4 to 9 of 9";
    EXPECT_EQ(shown.back().front(), '*');
    EXPECT_TRUE(run.visible(tn::kUpPath));
    EXPECT_FALSE(run.visible(tn::kDownPath));
    run.click(tn::kUpPath);
    run.click(tn::kUpPath);
    run.click(tn::kUpPath);
    run.click(tn::kUpPath);  // one more than there is: held at the first line
    EXPECT_EQ(rows().front(), "Susan: Hello! My name is Susan.");
    EXPECT_FALSE(run.visible(tn::kUpPath));
    EXPECT_TRUE(run.visible(tn::kDownPath));
    run.click(tn::kDownPath);
    EXPECT_EQ(rows().front(), "John: Hi, I'm John. Nice to meet you.");

    // Closed, the conversation moves on; reopened, the panel follows it to the shown line,
    // and into the next lesson, where the list starts again.
    close();
    run.click(root::kNext);
    open();
    EXPECT_EQ(rows().back().substr(0, 1), "*");
    EXPECT_EQ(rows().size(), 6u);
    close();
    show(44);
    open();
    EXPECT_EQ(rows().size(), 1u) << "lesson 2's first line alone";
    EXPECT_EQ(rows().front().substr(0, 6), "*Mary:");
}

// A finger on the upright scroll bar, as the window's pointer gives it: dragged to the top, the
// lesson's first line in the top row; let go and the conversation moving, the list follows.
TEST_F(Transcript, AFingerDraggingTheScrollBarScrollsTheLines) {
    show(20);
    open();
    ASSERT_TRUE(run.visible(tn::kScrollBarPath));
    EXPECT_EQ(rows().front(), "John: Me too!") << "lines 15 to 20";
    input::InputRouter finger(run.stage());
    finger.press(1118, 560);
    finger.moveTo(1118, 400);
    finger.moveTo(1118, 240);
    finger.release(1118, 240);
    EXPECT_EQ(rows().front(), "Susan: Hello! My name is Susan.");
    EXPECT_TRUE(run.visible(tn::kDownPath));
    finger.press(1118, 300);
    finger.moveTo(1118, 407);  // half way down the bar's travel: line 8 (7 of the 14 hidden above)
    finger.release(1118, 407);
    const std::vector<std::string> half = rows();
    EXPECT_EQ(half.front(), "Susan: I am from England.") << half.front();
    show(21);
    EXPECT_EQ(rows().back().front(), '*') << "the list follows the conversation again";
}

// The list under a finger or the mouse: dragged down by whole rows it shows as many earlier
// lines as the up arrow would, dragged up it comes back, and the wheel turns it a line a notch;
// past either end it holds. A tap on a line after all that still says it.
TEST_F(Transcript, TheListScrollsByADragOfItsRowsAndByTheWheel) {
    show(20);
    open();
    const std::vector<std::string> following = rows();
    run.click(tn::kUpPath);
    const std::vector<std::string> oneUp = rows();
    run.click(tn::kUpPath);
    const std::vector<std::string> twoUp = rows();
    run.click(tn::kUpPath);
    const std::vector<std::string> threeUp = rows();
    ASSERT_NE(twoUp, following);
    close();
    open();
    ASSERT_EQ(rows(), following) << "reopened, the list follows the conversation again";

    input::InputRouter finger(run.stage());
    const double x = 600;
    finger.press(x, 260);  // on row 2
    finger.moveTo(x, 300);
    EXPECT_EQ(rows(), following) << "less than a row: the list waits";
    finger.moveTo(x, 460);
    EXPECT_EQ(rows(), twoUp) << "dragged down two rows (and a bit), two lines earlier";
    finger.moveTo(x, 540);
    finger.release(x, 540);
    EXPECT_EQ(rows(), threeUp);
    EXPECT_FALSE(run.playing("mysound")) << "a drag is no tap: no line is said";
    finger.press(x, 600);
    finger.moveTo(x, 100);
    finger.moveTo(x, 40);
    finger.release(x, 40);
    EXPECT_EQ(rows(), following) << "dragged up past the end, the list holds at the shown line";
    finger.press(x, 500);
    finger.moveTo(x, 500 + 92);
    finger.release(x, 500 + 92);
    EXPECT_EQ(rows(), oneUp) << "the overshoot up was dropped: a row down is a line at once";

    finger.wheel(x, 350, -1);
    EXPECT_EQ(rows(), twoUp) << "a notch away from the learner, a line earlier";
    finger.wheel(x, 350, -0.5);
    EXPECT_EQ(rows(), twoUp) << "half a notch waits for the other half";
    finger.wheel(x, 350, -0.5);
    EXPECT_EQ(rows(), threeUp);
    finger.wheel(x, 350, 40);
    EXPECT_EQ(rows(), following) << "held at the shown line";
    finger.wheel(x, 350, -1);
    EXPECT_EQ(rows(), oneUp) << "what ran past the end is dropped: turning back moves at once";

    finger.tap(x, 124 + 41);
    EXPECT_TRUE(run.playing("mysound")) << "a tap on a line still says it";
}

TEST_F(Transcript, ATapOnALineSaysItAndTheConversationWaitsUnderThePanel) {
    struct Case {
        int shown, row, said;
        const char* track;
    };
    for (const Case c : {Case{5, 2, 2, "mysound"}, Case{5, 5, 5, "mysound"}, Case{193, 1, 191, "mysound2"}}) {
        SCOPED_TRACE("line " + std::to_string(c.said) + " under sentence " + std::to_string(c.shown));
        show(c.shown);
        open();
        EXPECT_FALSE(run.playing("mysound") || run.playing("mysound2")) << "the narration halts as the panel opens";
        run.click(tn::rowPath(c.row));
        EXPECT_TRUE(run.playing(c.track));
        EXPECT_EQ(run.label(c.track), "s" + std::to_string(c.said));
        for (int i = 0; i < 1000 && run.playing(c.track); ++i) run.ticks(1);
        EXPECT_FALSE(run.playing(c.track));
        run.ticks(500);
        EXPECT_EQ(run.frame("txtcon"), c.shown) << "no pause began and ran out";
        EXPECT_FALSE(run.playing("timerr/delaytime"));
        close();
    }
}

TEST_F(Transcript, ClosingWhileALineIsSaidSilencesIt) {
    show(7);
    open();
    run.click(tn::rowPath(1));
    ASSERT_TRUE(run.playing("mysound"));
    close();
    EXPECT_FALSE(run.playing("mysound")) << "closing resumes nothing and leaves nothing said";
    EXPECT_EQ(run.frame("txtcon"), 7);
}

}  // namespace
}  // namespace course::testing
