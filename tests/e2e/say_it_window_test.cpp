// Say it in the real window: a known take (a sentence read by another voice than its
// speaker's) is the microphone through SDL's file-backed audio; Say it is tapped, the take
// recorded and stopped, and the judgement drawn: the heard words in green and the verdict on
// the message line, as the course run headless draws them for the same take.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"
#include "say_it/spoken_take.h"

namespace e2e {
namespace {

constexpr StageBox kSentence{250, 405, 1250, 478};
constexpr StageBox kMessage{204, 582, 704, 608};
constexpr StageBox kPracticeRow{700, 510, 1260, 604};

// Pixels of the box where the green of a heard word shows through.
int greenIn(const Screenshot& shot, const StageBox& box) {
    int green = 0;
    for (int y = static_cast<int>(box.top * kScreenHeight / 720);
         y < static_cast<int>(box.bottom * kScreenHeight / 720); ++y)
        for (int x = static_cast<int>(box.left * kScreenWidth / 1280);
             x < static_cast<int>(box.right * kScreenWidth / 1280); ++x) {
            const std::uint32_t p = shot.at(x, y);
            const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            green += g > r + 40 && g > b + 10 ? 1 : 0;
        }
    return green;
}

struct SayItWindow : ::testing::Test {
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("say_it_window_" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(SayItWindow, AKnownTakeIsRecordedAndItsJudgementDrawn) {
    const std::vector<float> take =
        say_it::withQuietAround(say_it::spokenTake("Hello! My name is Susan.", say_it::Voice::Kal16));
    const std::filesystem::path input = folder / "microphone.raw", output = folder / "output.raw";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(take.size() * sizeof(float)));

    // The screens to expect, from the course run headless with the same take.
    CourseReference reference;
    const auto sayIt = reference.centreOf(practice::names::kSayItPath);
    ASSERT_GE(sayIt.first, 0);
    const Screenshot mainScreen = reference.draw();
    reference.click(practice::names::kSayItPath);
    const Screenshot recording = reference.draw();
    for (std::size_t i = 0; i < take.size(); i += 1024)
        reference.platform.deliverMicBlock(std::vector<float>(
            take.begin() + static_cast<long>(i), take.begin() + static_cast<long>(std::min(take.size(), i + 1024))));
    reference.click(practice::names::kSayItPath);
    reference.platform.finishBackgroundWork();
    const Screenshot judged = reference.draw();
    ASSERT_EQ(reference.course.stage().at(practice::names::kSayItMessagePath).text(), "Well said! 5 of 5 words heard.");
    ASSERT_EQ(greenIn(mainScreen, kSentence), 0);
    ASSERT_GT(greenIn(judged, kSentence), 1000) << "the reference marks the heard words";

    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    Process course(
        {COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name(),
        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + input.string(), "SDL_DISKAUDIOFILE=" + output.string()});
    ASSERT_TRUE(within(40, [&] { return sameIn(server.screenshot(), mainScreen, kPracticeRow); })) << "no main screen";
    server.tap(sayIt.first, sayIt.second);
    ASSERT_TRUE(within(5, [&] { return sameIn(server.screenshot(), recording, kMessage); }))
        << "Say it did not start recording";
    // The whole take, and a little more, is recorded before Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(take.size() * 1000 / 44100) + 500));
    server.tap(sayIt.first, sayIt.second);
    EXPECT_TRUE(within(15, [&] { return sameIn(server.screenshot(), judged, kMessage); }))
        << "the verdict was not drawn";
    // The speaker says the sentence meanwhile, its words marked one by one; once it has ended,
    // the heard words are all there is to see.
    EXPECT_TRUE(within(15, [&] { return sameIn(server.screenshot(), judged, kSentence); }))
        << "the heard words are not drawn as the reference draws them";
    EXPECT_GT(greenIn(server.screenshot(), kSentence), 1000) << "no word is drawn green";
    ASSERT_TRUE(server.requestClose(course.pid()));
    EXPECT_EQ(course.waitForExit(10), 0);
}

}  // namespace
}  // namespace e2e
