// Ctrl+V into the quiz's answer field in the real window, with the clipboard held by another
// program on the private X server: a clipboard of many megabytes (which the X server's owner
// sends in increments) enters as much as the field holds, and one that holds no text says so
// under the field, each compared with the same course drawn headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/within.h"
#include "e2e/x_server.h"

namespace e2e {
namespace {

const std::string kField = quiz::names::inQuestions(quiz::names::answerField(1));
// The window names its note under the quiz panel.
const std::string kNote = course::testing::childPath(quiz::names::kPanel, "pastenote");
constexpr std::size_t kFieldLimit = 32;  // the answer field's `input limit`
constexpr StageBox kFieldBox{64, 266, 704, 354};
constexpr StageBox kNoteBox{64, 490, 1216, 550};
constexpr StageBox kQuizTile{960, 230, 1100, 342};
constexpr StageBox kQuestionText{64, 120, 1216, 256};

// What a clipboard holds, as a file of this run's own, removed after.
struct ClipboardFile {
    std::filesystem::path path;
    explicit ClipboardFile(const std::string& bytes)
        : path(std::filesystem::path(::testing::TempDir()) /
               ("course-clipboard-" + std::to_string(::getpid()) + "-" + std::to_string(bytes.size()))) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~ClipboardFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// The letters of the alphabet again and again, so that where the cut falls shows.
std::string letters(std::size_t count) {
    std::string text(count, 'a');
    for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

struct Pasting : ::testing::Test {
    XServer server{kScreenWidth, kScreenHeight};
    CourseReference reference;
    std::pair<int, int> opener, field;
    Screenshot mainScreen, open;

    void SetUp() override {
        ASSERT_TRUE(server.ready()) << "no X server could be started";
        opener = reference.centresOf({std::string(behaviour::root::kQuizOpener)})[0];
        mainScreen = reference.draw();
        reference.click(behaviour::root::kQuizOpener);
        while (reference.course.stage().at(quiz::names::kPanel).isPlaying()) reference.course.tick();
        field = reference.centreOf(kField);
        open = reference.draw();
        ASSERT_GE(opener.first, 0);
        ASSERT_GE(field.first, 0);
    }

    // xclip holds the clipboard with `file` as `type`, as long as the process returned runs.
    std::unique_ptr<Process> holdClipboard(const ClipboardFile& file, const std::string& type) {
        const std::vector<std::string> hold{"xclip", "-quiet", "-selection", "clipboard", "-t", type,
                                            "-i", file.path.string()};
        auto owner = std::make_unique<Process>(hold, server.name());
        const std::string ask =
            "DISPLAY=" + server.name() + " xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1";
        EXPECT_TRUE(within(10, [&] { return std::system(ask.c_str()) == 0; })) << "xclip did not take the clipboard";
        return owner;
    }

    // The course in the window, its quiz open and the first answer field given the keyboard.
    std::unique_ptr<Process> courseInTheQuiz() {
        const std::vector<std::string> run{COURSE_BINARY_DIR "/tools/course/course", "--content",
                                           COURSE_SOURCE_DIR "/course"};
        auto course = std::make_unique<Process>(run, server.name());
        EXPECT_TRUE(within(30, [&] { return sameIn(server.screenshot(), mainScreen, kQuizTile); }))
            << "the main screen did not appear";
        server.tap(opener.first, opener.second);
        EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), open, kQuestionText); }))
            << "the quiz did not open on its first question";
        server.tap(field.first, field.second);
        return course;
    }
};

TEST_F(Pasting, TenMegabytesOfLettersEnterAsMuchAsTheFieldHolds) {
    const std::string clipboard = letters(10 << 20);
    const ClipboardFile file(clipboard);
    const auto owner = holdClipboard(file, "UTF8_STRING");
    reference.course.stage().at(kField).setText(clipboard.substr(0, kFieldLimit));
    const Screenshot filled = reference.draw(kField);
    ASSERT_FALSE(sameIn(open, filled, kFieldBox)) << "the pasted text must be visible to be seen";

    const auto course = courseInTheQuiz();
    server.key("ctrl+v");
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), filled, kFieldBox); }))
        << "the field does not show the clipboard's first " << kFieldLimit << " letters: "
        << keep(server.screenshot(), "paste-large");
    EXPECT_TRUE(sameIn(server.screenshot(), open, kNoteBox)) << "a paste that worked shows no note";
    EXPECT_TRUE(course->running());
}

TEST_F(Pasting, AClipboardWithNoTextSaysSoUnderTheFieldAndEntersNothing) {
    const ClipboardFile file(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
    const auto owner = holdClipboard(file, "image/png");
    reference.course.stage().at(kNote).setText("The copied text could not be pasted. Please type your answer.");
    const Screenshot told = reference.draw(kField);
    ASSERT_FALSE(sameIn(open, told, kNoteBox)) << "the note must be visible to be seen";

    const auto course = courseInTheQuiz();
    server.key("ctrl+v");
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), told, kNoteBox); }))
        << "no note says the paste brought nothing: " << keep(server.screenshot(), "paste-no-text");
    EXPECT_TRUE(sameIn(server.screenshot(), told, kFieldBox)) << "the field is left empty";
    // Typing on takes the note away.
    server.type("study");
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), open, kNoteBox); }))
        << "the note stays after the learner types";
    EXPECT_TRUE(course->running());
}

}  // namespace
}  // namespace e2e
