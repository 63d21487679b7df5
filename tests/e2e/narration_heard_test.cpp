// The real course on a private X server with SDL's disk audio driver, whose output file holds
// exactly what the course plays: left alone after start-up, it speaks sentence 1 in a woman's
// voice, then moves on by itself to sentences 2 and 3, each spoken whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/sound_file.h"
#include "course/content_paths.h"
#include "e2e/x_server.h"
#include "narration/built_narration.h"

namespace e2e {
namespace {

constexpr int kRate = 44100;  // SDL's disk driver writes the mixer's float stereo as it is
constexpr double kHeardSeconds = 22;  // the intro (8.3 s), three sentences and their pauses

struct Stretch {
    std::size_t first = 0, last = 0;  // frames
    double seconds() const { return static_cast<double>(last - first) / kRate; }
};

// A file of this run's own for the sound played, so that runs side by side never share one;
// removed however the test ends.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& stem) {
        std::string pattern = ::testing::TempDir() + stem + "-XXXXXX";
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor >= 0) {
            ::close(descriptor);
            path_ = pattern;
        }
    }
    ~ScratchFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }  // empty when none could be made

private:
    std::string path_;
};

// Runs of 10 ms windows that carry sound, parted by at least 0.3 s of silence.
std::vector<Stretch> soundingStretches(const std::vector<float>& left) {
    constexpr std::size_t kWindow = kRate / 100;
    std::vector<Stretch> stretches;
    for (std::size_t at = 0; at + kWindow <= left.size(); at += kWindow) {
        double sum = 0;
        for (std::size_t i = at; i < at + kWindow; ++i) sum += left[i] * left[i];
        if (std::sqrt(sum / kWindow) < 0.005) continue;
        if (!stretches.empty() && at - stretches.back().last < kRate * 3 / 10) {
            stretches.back().last = at + kWindow;
        } else {
            stretches.push_back({at, at + kWindow});
        }
    }
    return stretches;
}

TEST(NarrationHeard, TheCourseSpeaksSentenceOneInAWomansVoiceAndMovesOnByItself) {
    XServer server{1024, 768};
    ASSERT_TRUE(server.ready());
    const ScratchFile played("narration-heard");
    ASSERT_FALSE(played.path().empty()) << "no scratch file could be made in " << ::testing::TempDir();
    const std::string& output = played.path();
    Process course({"/usr/bin/env", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output,
                    COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"},
                   server.name());
    const auto wanted = static_cast<off_t>(kHeardSeconds * kRate * 2 * sizeof(float));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    struct stat status {};
    while (course.running() && std::chrono::steady_clock::now() < until &&
           (::stat(output.c_str(), &status) != 0 || status.st_size < wanted))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_GE(status.st_size, wanted) << "the course played less than " << kHeardSeconds << " s";

    std::vector<float> stereo(static_cast<std::size_t>(wanted) / sizeof(float));
    std::ifstream(output, std::ios::binary).read(reinterpret_cast<char*>(stereo.data()), wanted);
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    const std::vector<Stretch> heard = soundingStretches(left);
    ASSERT_GE(heard.size(), 3u) << "fewer than three sentences heard";

    for (int sentence = 1; sentence <= 3; ++sentence) {
        const auto built = audio::readSoundFile(narration::testing::kBuilt / conversation::names::kFirstHalfTrack /
                                                ("s" + std::to_string(sentence) + ".ogg"));
        const double length = static_cast<double>(built.frames()) / kRate;
        // The stretch runs from the first loud window to the last: a soft first or last sound
        // may fall below the threshold.
        EXPECT_NEAR(heard[sentence - 1].seconds(), length, 0.15)
            << "sentence " << sentence << " was not heard whole";
    }
    audio::SoundData first;
    first.samples.reserve(heard[0].last - heard[0].first);
    for (std::size_t i = heard[0].first; i < heard[0].last; ++i)
        first.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(left[i], -1.0f, 1.0f) * 32767)));
    // Women speak around 165-255 Hz, men around 85-155 Hz.
    EXPECT_GT(narration::testing::medianPitch(first), 160) << "sentence 1 is not in a woman's voice";
}

}  // namespace
}  // namespace e2e
