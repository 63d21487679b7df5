// The built narration through the real mixer, headless, as the course's timeline sound plays it:
// a sentence started at its cue is heard within one tick, a go-to lands at that point of the
// speech, a halt silences it within 5 ms, and the volume scales it.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_engine.h"
#include "audio/narration_index.h"
#include "audio/sound_file.h"
#include "built_narration.h"

namespace narration {
namespace {

using namespace narration::testing;

constexpr std::size_t kTickFrames = audio::kMixRate / 24;
constexpr std::size_t kFiveMilliseconds = audio::kMixRate / 200;
const stage::ClipId kTrack{1, 1};

struct Cue {
    const char* track;
    int sentence;
};

class NarrationPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* track : {"mysound", "mysound2"}) {
            engine.sounds().add(track, kBuilt / (std::string(track) + audio::NarrationIndex::kExtension));
        }
    }
    // Where in the track's sound the sentence's cue frame falls, from the tables and the scene.
    static double cueSeconds(const Cue& cue) {
        const content::Package& package = coursePackage();
        const content::Table& table = *package.table("narration");
        const std::size_t sentence = *table.columnIndex("sentence"), frame = *table.columnIndex("cueframe");
        for (const auto& row : table.rows) {
            if (row[sentence] == std::to_string(cue.sentence)) {
                const int first = package.symbol(cue.track)->sounds.front().span.first;
                return (std::stoi(row[frame]) - first) / package.frameRate;
            }
        }
        ADD_FAILURE() << "no sentence " << cue.sentence;
        return 0;
    }
    static audio::SoundData speechOf(const Cue& cue) {
        return audio::readSoundFile(kBuilt / cue.track / ("s" + std::to_string(cue.sentence) + ".ogg"));
    }
    void sync(const char* track, double seconds) {
        const audio::TimelineVoice voice{kTrack, track, seconds};
        engine.syncTimeline(std::span(&voice, 1));
        engine.pump();
    }
    void syncNothing() {
        engine.syncTimeline(std::span<const audio::TimelineVoice>());
        engine.pump();
    }
    std::vector<float> render(std::size_t frames) {
        std::vector<float> out(2 * frames);
        engine.mixer().render(out.data(), frames);
        return out;
    }
    // Output frames from the end of the fade-in on are the speech from `from` on, scaled.
    static ::testing::AssertionResult plays(const std::vector<float>& out, const audio::SoundData& speech,
                                            std::size_t from, float scale = 1) {
        for (std::size_t i = audio::Mixer::kFadeFrames; i < out.size() / 2 && from + i < speech.frames(); ++i) {
            const float want = speech.samples[from + i] / 32768.0f * scale;
            if (std::abs(out[2 * i] - want) > 1e-6f)
                return ::testing::AssertionFailure() << "output frame " << i << " is " << out[2 * i] << ", speech "
                                                     << want;
        }
        return ::testing::AssertionSuccess();
    }

    audio::AudioEngine engine;
};

const Cue kCues[] = {{"mysound", 1}, {"mysound", 44}, {"mysound", 190}, {"mysound2", 191}, {"mysound2", 302}};

TEST_F(NarrationPlayback, ASentenceStartedAtItsCueIsHeardWithinOneTick) {
    for (const Cue& cue : kCues) {
        sync(cue.track, cueSeconds(cue));
        const std::vector<float> tick = render(kTickFrames);
        EXPECT_TRUE(plays(tick, speechOf(cue), 0)) << cue.track << " sentence " << cue.sentence;
        float peak = 0;
        for (const float value : tick) peak = std::max(peak, std::abs(value));
        EXPECT_GT(peak, 0.01f) << cue.track << " sentence " << cue.sentence << ": nothing heard in its first tick";
        syncNothing();
        render(kTickFrames);
    }
    EXPECT_TRUE(engine.takeProblems().empty());
}

TEST_F(NarrationPlayback, AGoToIntoTheMiddleOfASentencePlaysFromThatPointOfItsSpeech) {
    for (const Cue& cue : kCues) {
        const audio::SoundData speech = speechOf(cue);
        const std::size_t middle = speech.frames() / 2;
        sync(cue.track, cueSeconds(cue) + static_cast<double>(middle) / audio::kMixRate);
        EXPECT_TRUE(plays(render(kTickFrames), speech, middle)) << cue.track << " sentence " << cue.sentence;
        syncNothing();
        render(kTickFrames);
    }
}

TEST_F(NarrationPlayback, AHaltSilencesTheTrackWithinFiveMilliseconds) {
    const Cue cue{"mysound", 2};
    const double start = cueSeconds(cue);
    for (int tick = 0; tick < 6; ++tick) {
        sync(cue.track, start + tick / 24.0);
        render(kTickFrames);
    }
    syncNothing();
    const std::vector<float> out = render(kTickFrames);
    for (std::size_t i = kFiveMilliseconds; i < kTickFrames; ++i) {
        ASSERT_EQ(out[2 * i], 0.0f) << "still sounding " << i << " frames after the halt";
    }
}

TEST_F(NarrationPlayback, TheVolumeScalesTheSpeech) {
    const Cue cue{"mysound", 3};
    for (const float volume : {1.0f, 0.5f, 0.1f, 0.0f}) {
        engine.setVolume(volume);
        sync(cue.track, cueSeconds(cue));
        EXPECT_TRUE(plays(render(kTickFrames), speechOf(cue), 0, volume)) << "volume " << volume;
        syncNothing();
        render(kTickFrames);
    }
}

}  // namespace
}  // namespace narration
