// The real course in its window on a private X server: its first screen, a tap on a control
// where it is drawn, the back key, the exit button and the desktop's close request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"

namespace e2e {
namespace {

// The course as it stands on the main screen, headless, for what the window should show.
struct Reference : CourseReference {
    // The screen as the window draws it with `sentence` shown.
    Screenshot drawSentence(int sentence) {
        course.stage().at(conversation::names::kConversation).stopAt(sentence);
        return draw();
    }
};

// The band of the screen where the sentence is written.
bool sameSentenceBand(const Screenshot& a, const Screenshot& b) { return sameIn(a, b, StageBox{60, 450, 1220, 530}); }

struct RealWindow : ::testing::Test {
    XServer server{kScreenWidth, kScreenHeight};
    Reference reference;
    // Found before the course starts: the conversation moves on by itself while a test looks.
    std::vector<std::pair<int, int>> centres = reference.centresOf(
        {std::string(behaviour::root::kNext), std::string(behaviour::root::kPause),
         std::string(behaviour::root::kExit)});
    std::pair<int, int> next = centres[0];
    std::pair<int, int> pause = centres[1];
    std::pair<int, int> exit = centres[2];
    std::unique_ptr<Process> course;

    void SetUp() override {
        ASSERT_TRUE(server.ready()) << "no X server could be started";
        ASSERT_GE(next.first, 0);
        ASSERT_GE(pause.first, 0);
        ASSERT_GE(exit.first, 0);
        course = std::make_unique<Process>(
            std::vector<std::string>{COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"},
            server.name());
        const Screenshot sentenceOne = reference.draw();
        ASSERT_TRUE(within(30, [&] { return sameSentenceBand(server.screenshot(), sentenceOne); }))
            << "the main screen with sentence 1 did not appear";
    }
};

TEST_F(RealWindow, ATapOnNextShowsTheNextSentenceAndExitEndsWithCodeZero) {
    // The conversation moves on by itself; a pause first keeps it on the sentence the test
    // reads, however slowly the machine gets there.
    server.tap(pause.first, pause.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Screenshot paused = server.screenshot();
    int shown = 0;
    for (int sentence = 1; sentence <= 4 && shown == 0; ++sentence)
        if (sameSentenceBand(paused, reference.drawSentence(sentence))) shown = sentence;
    ASSERT_NE(shown, 0) << "no early sentence on screen: see " << keep(paused, "paused");

    const Screenshot following = reference.drawSentence(shown + 1);
    server.tap(next.first, next.second);
    EXPECT_TRUE(within(5, [&] { return sameSentenceBand(server.screenshot(), following); }))
        << "the window does not show sentence " << shown + 1 << " after the tap at " << next.first << ","
        << next.second << ": see " << keep(server.screenshot(), "after-next") << " and "
        << keep(following, "following");

    server.tap(exit.first, exit.second);
    EXPECT_EQ(course->waitForExit(10), 0);
}

TEST_F(RealWindow, TheBackKeyLeavesTheCourseRunningAndTheDesktopCanCloseIt) {
    server.key("XF86Back");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(course->running()) << "the back key must not leave the course";
    ASSERT_TRUE(server.requestClose(course->pid()));
    EXPECT_EQ(course->waitForExit(10), 0);
}

}  // namespace
}  // namespace e2e
