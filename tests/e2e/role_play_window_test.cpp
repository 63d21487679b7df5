// Role-play in the real window: lesson 1 as Susan, through a private X server and SDL's
// file-backed audio. The window opens the microphone only while Say it listens, and each time
// the driver reads the microphone file from its start, so before each of Susan's lines the file
// is written with that line read by a voice the narration never uses; each take is recorded,
// stopped and judged. After the last line the window plays the lesson back, and each take is
// found in the played output, in its line's order, with John's narration between the takes
// where his lines stand between Susan's and silence where two of hers follow each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/table_reader.h"
#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"
#include "practice/names.h"
#include "say_it/spoken_take.h"

namespace e2e {
namespace {

namespace pn = practice::names;
namespace fs = std::filesystem;

constexpr double kRate = 44100;
// Where the card's status line stands (the card at 282,106; the line 24,70 inside it), and Say it.
constexpr StageBox kStatus{306, 176, 856, 266};
constexpr StageBox kSayIt{712, 516, 846, 600};
// A take is told in the output by this many of its samples, from a point this far into its speech.
constexpr std::size_t kSignature = 512;
constexpr std::size_t kIntoSpeech = 2205;

struct Line {
    int sentence = 0;
    bool susans = false;
    std::vector<float> take;  // Susan's: her line as the microphone gives it
};

std::vector<Line> lessonOne() {
    std::vector<Line> lines;
    const content::TableReader rows(*coursePackage().table("sentences"));
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        if (*rows.integer(row, "lesson") != 1) continue;
        Line line{*rows.integer(row, "sentence"), *rows.text(row, "speaker") == "l1susan", {}};
        if (line.susans) line.take = say_it::spokenTake(*rows.text(row, "text"), say_it::Voice::Kal16);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.sentence < b.sentence; });
    return lines;
}

std::size_t firstSpeech(const std::vector<float>& take) {
    std::size_t i = 0;
    while (i < take.size() && std::fabs(take[i]) < 1e-3f) ++i;
    return i;
}

// The left channel of what the window played (float frames, left and right).
std::vector<float> playedLeft(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
    return left;
}

// Where in `played`, at `from` or later, the take's sample 0 stands, by its signature.
std::optional<std::size_t> findTake(const std::vector<float>& played, const std::vector<float>& take,
                                    std::size_t from) {
    const std::size_t at = firstSpeech(take) + kIntoSpeech;
    if (at + kSignature > take.size()) return std::nullopt;
    for (std::size_t p = from + at; p + kSignature <= played.size(); ++p) {
        if (played[p] != take[at]) continue;
        if (std::equal(take.begin() + static_cast<long>(at), take.begin() + static_cast<long>(at + kSignature),
                       played.begin() + static_cast<long>(p)))
            return p - at;
    }
    return std::nullopt;
}

std::size_t soundIn(const std::vector<float>& played, std::size_t from, std::size_t to) {
    std::size_t sound = 0;
    for (std::size_t i = from; i < std::min(to, played.size()); ++i) sound += std::fabs(played[i]) > 1e-3f ? 1 : 0;
    return sound;
}

void writeMicrophone(const fs::path& file, const std::vector<float>& take) {
    // The take, then quiet for the time the learner takes to reach Stop; whole, by a rename,
    // so the driver never reads half a file.
    std::vector<float> samples = take;
    samples.resize(take.size() + static_cast<std::size_t>(2 * kRate), 0.0f);
    const fs::path part = file.string() + ".part";
    std::ofstream(part, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * sizeof(float)));
    fs::rename(part, file);
}

struct RolePlayWindow : ::testing::Test {
    fs::path folder = fs::path(::testing::TempDir()) / ("role_play_window_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(RolePlayWindow, LessonOneAsSusanWithKnownTakesIsPlayedBackWithEachTakeInItsLinesPlace) {
    const std::vector<Line> lines = lessonOne();
    ASSERT_EQ(lines.size(), 43u);
    ASSERT_TRUE(lines.front().susans) << "Susan speaks first";
    const auto susansLines = std::count_if(lines.begin(), lines.end(), [](const Line& line) { return line.susans; });
    ASSERT_EQ(susansLines, 22);
    const fs::path input = folder / "microphone.raw", output = folder / "output.raw";
    writeMicrophone(input, lines.front().take);

    // Where to tap and how each step looks, from the course run headless: the chooser, Susan's
    // line waiting for its take, Say it recording, and the run's end.
    CourseReference reference;
    const auto opener = reference.centreOf(pn::kRolePlayOpenerPath);
    const auto sayIt = reference.centreOf(pn::kSayItPath);
    const Screenshot mainScreen = reference.draw();
    reference.click(pn::kRolePlayOpenerPath);
    const auto susan = reference.centreOf(pn::rolePlayPartPath(1));
    ASSERT_EQ(reference.course.stage().at(pn::rolePlayPartLabelPath(1)).text(), "Susan");
    const Screenshot chooser = reference.draw();
    reference.click(pn::rolePlayPartPath(1));
    ASSERT_EQ(reference.course.stage().at(pn::kRolePlayStatusPath).text(), pn::role::kYourLine);
    const Screenshot waiting = reference.draw();
    reference.click(pn::kSayItPath);
    const Screenshot recording = reference.draw();
    for (const auto& at : {opener, sayIt, susan}) ASSERT_GE(at.first, 0);
    reference.platform.deliverMicBlock(std::vector<float>(4410, 0.0f));
    reference.click(pn::kSayItPath);
    for (int i = 0; i < 40000 && reference.course.stage().at(pn::kRolePlayStatusPath).text() != pn::role::kDone; ++i) {
        reference.platform.finishBackgroundWork();
        if (reference.course.stage().at(pn::kRolePlayStatusPath).text() == pn::role::kYourLine) {
            reference.click(pn::kSayItPath);
            reference.platform.deliverMicBlock(std::vector<float>(4410, 0.0f));
            reference.click(pn::kSayItPath);
            reference.platform.finishBackgroundWork();
        }
        reference.course.tick();
    }
    ASSERT_EQ(reference.course.stage().at(pn::kRolePlayStatusPath).text(), pn::role::kDone);
    const Screenshot done = reference.draw();

    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    Process course({COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name(),
                   {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILEIN=" + input.string(),
                    "SDL_DISKAUDIOFILE=" + output.string()});
    ASSERT_TRUE(within(40, [&] { return sameIn(server.screenshot(), mainScreen, kSayIt); })) << "no main screen";
    ASSERT_TRUE(within(20, [&] {
        server.tap(opener.first, opener.second);
        return within(2, [&] { return sameIn(server.screenshot(), chooser, kStatus); });
    })) << "the chooser did not come";
    server.tap(susan.first, susan.second);

    long takes = 0;
    for (const Line& line : lines) {
        if (!line.susans) continue;
        SCOPED_TRACE("sentence " + std::to_string(line.sentence));
        ASSERT_TRUE(within(30, [&] { return sameIn(server.screenshot(), waiting, kStatus); }))
            << "the window did not wait for Susan's line: " << keep(server.screenshot(), "not_waiting");
        writeMicrophone(input, line.take);
        server.tap(sayIt.first, sayIt.second);
        ASSERT_TRUE(within(5, [&] { return sameIn(server.screenshot(), recording, kSayIt); }))
            << "Say it did not record";
        const double seconds = static_cast<double>(line.take.size()) / kRate;
        const auto said = std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        std::this_thread::sleep_for(said + std::chrono::milliseconds(300));
        server.tap(sayIt.first, sayIt.second);
        // Judged, the take's verdict takes the place of the line's prompt.
        ASSERT_TRUE(within(20, [&] { return !sameIn(server.screenshot(), waiting, kStatus); }))
            << "the take was not judged: " << keep(server.screenshot(), "not_judged");
        ++takes;
    }
    EXPECT_EQ(takes, susansLines);
    // The lesson's last line is John's, then the whole lesson again with Susan's takes.
    ASSERT_TRUE(within(240, [&] { return sameIn(server.screenshot(), done, kStatus); }))
        << "the playback did not come to its end: " << keep(server.screenshot(), "not_done");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(server.requestClose(course.pid()));
    ASSERT_EQ(course.waitForExit(10), 0);

    // The playback begins with Susan's first take: its last time in the output.
    const std::vector<float> played = playedLeft(output);
    ASSERT_GT(played.size(), static_cast<std::size_t>(60 * kRate)) << "too little reached " << output;
    std::optional<std::size_t> first;
    for (auto at = findTake(played, lines.front().take, 0); at; at = findTake(played, lines.front().take, *at + 1))
        first = at;
    ASSERT_TRUE(first) << "Susan's first take was never played";
    std::size_t from = *first, takeEnd = 0;
    bool johnBetween = false;
    long placed = 0;
    for (const Line& line : lines) {
        if (!line.susans) {
            johnBetween = true;
            continue;
        }
        SCOPED_TRACE("sentence " + std::to_string(line.sentence));
        const auto at = findTake(played, line.take, from);
        ASSERT_TRUE(at) << "the take is not played after the one before it";
        if (placed > 0) {
            // Between two takes: John's line said, or only the quiet between two lines.
            const std::size_t sound = soundIn(played, takeEnd, *at);
            if (johnBetween) {
                // His shortest, "Me too!", sounds about half a second.
                EXPECT_GT(sound, static_cast<std::size_t>(0.25 * kRate)) << "John's line is missing before it";
            } else {
                EXPECT_EQ(sound, 0u) << "something sounds between two of Susan's lines";
                EXPECT_LT(*at - takeEnd, static_cast<std::size_t>(4 * kRate)) << "a long wait between her lines";
            }
        }
        takeEnd = *at + line.take.size();
        from = takeEnd;
        johnBetween = false;
        ++placed;
    }
    EXPECT_EQ(placed, susansLines);
    EXPECT_GT(soundIn(played, takeEnd, played.size()), static_cast<std::size_t>(0.25 * kRate))
        << "John's last line after Susan's last take";
}

}  // namespace
}  // namespace e2e
