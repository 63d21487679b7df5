// The real course records and plays back through SDL's file-backed audio driver: a known
// signal is the microphone, the recorder panel is tapped through a private X server, and the
// frames the course played come back from the output file, to be matched with the signal.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"

namespace e2e {
namespace {

constexpr int kSignalSamples = 4 * 44100;

// A signal no silence or narration looks like: every sample differs from its neighbours and
// none is zero.
std::vector<float> knownSignal() {
    std::vector<float> samples(kSignalSamples);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f + 0.8f * static_cast<float>((i * 7919) % 10007) / 10007.0f;
    return samples;
}

constexpr StageBox kRecordTile{1116, 230, 1256, 342};
constexpr StageBox kToggles{330, 270, 950, 480};

// The course as it should look, headless: where the controls are and how a region is drawn.
using Reference = CourseReference;

std::vector<float> readFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    return samples;
}

struct RecorderWindow : ::testing::Test {
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                   ("recorder_window_" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(RecorderWindow, ASignalRecordedThroughThePanelPlaysBackSampleForSample) {
    const std::vector<float> signal = knownSignal();
    const std::filesystem::path input = folder / "microphone.raw", output = folder / "output.raw";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(signal.data()), static_cast<std::streamsize>(signal.size() * sizeof(float)));

    // Where to tap, and what the screen shows at each step, from the course run headless.
    Reference reference;
    const auto recordButton = reference.centreOf(behaviour::root::kRecorderOpener);
    const Screenshot mainScreen = reference.draw();
    reference.click(behaviour::root::kRecorderOpener);
    for (int i = 0; i < 17; ++i) reference.course.tick();
    const auto recordToggle = reference.centreOf(course::testing::recorderPath(recorder::names::kRecordToggle));
    const Screenshot fresh = reference.draw();
    reference.click(course::testing::recorderPath(recorder::names::kRecordToggle));
    reference.click(course::testing::recorderPath(recorder::names::kRecordToggle));
    const auto playToggle = reference.centreOf(course::testing::recorderPath(recorder::names::kPlayToggle));
    const Screenshot holding = reference.draw();
    for (const auto& at : {recordButton, recordToggle, playToggle}) ASSERT_GE(at.first, 0);

    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    Process course({COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name(),
                   {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + input.string(),
                    "SDL_DISKAUDIOFILE=" + output.string()});
    ASSERT_TRUE(within(40, [&] { return sameIn(server.screenshot(), mainScreen, kRecordTile); }))
        << "the main screen did not appear";
    ASSERT_TRUE(within(20, [&] {
        server.tap(recordButton.first, recordButton.second);
        return within(2, [&] { return sameIn(server.screenshot(), fresh, kToggles); });
    })) << "the recorder panel did not open";

    server.tap(recordToggle.first, recordToggle.second);
    ASSERT_TRUE(within(5, [&] { return !sameIn(server.screenshot(), fresh, kToggles); })) << "no recording look";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    server.tap(recordToggle.first, recordToggle.second);
    ASSERT_TRUE(within(5, [&] { return sameIn(server.screenshot(), holding, kToggles); })) << "no take to play";

    server.tap(playToggle.first, playToggle.second);
    ASSERT_TRUE(within(5, [&] { return !sameIn(server.screenshot(), holding, kToggles); })) << "no playing look";
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), holding, kToggles); }))
        << "the playback did not come to its end";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(server.requestClose(course.pid()));
    ASSERT_EQ(course.waitForExit(10), 0);

    // The played frames: left and right alike, the signal from its first sample on, for as long
    // as the take lasted, and silence after it.
    const std::vector<float> played = readFloats(output);
    ASSERT_GE(played.size(), 2u) << "nothing reached " << output;
    std::size_t start = 0;
    while (start + 1 < played.size() / 2 && !(played[2 * start] == signal[0] && played[2 * start + 2] == signal[1]))
        ++start;
    ASSERT_LT(start + 1, played.size() / 2) << "the signal's first samples were never played";
    std::size_t matched = 0;
    while (start + matched < played.size() / 2 && matched < signal.size() &&
           played[2 * (start + matched)] == signal[matched]) {
        ASSERT_EQ(played[2 * (start + matched) + 1], signal[matched]) << "right differs from left at " << matched;
        ++matched;
    }
    EXPECT_GE(matched, 44100u) << "at least the second and a half recorded, less what the opening of the device took";
    EXPECT_LT(matched, signal.size()) << "the recording was stopped before the signal ran out";
    const std::size_t after = start + matched;
    for (std::size_t i = after; i < std::min(played.size() / 2, after + 4410); ++i)
        ASSERT_EQ(played[2 * i], 0.0f) << "frame " << i - after << " after the take is not silence";
}

}  // namespace
}  // namespace e2e
