// Fitting speech to its frames, with a stand-in synthesiser whose speech lasts a known time at
// each stretch: natural pace when it fits, a little faster when not, an error naming what the
// segment needs when even that is too long; and the silence around the words cut.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting.h"

namespace narrate {
namespace {

constexpr int kRate = 16000;

// `seconds` of speech at stretch 1, scaling with the stretch, with 0.2 s of silence either side.
Speech standIn(double seconds, double stretch) {
    Speech speech;
    speech.rate = kRate;
    const auto silence = static_cast<std::size_t>(0.2 * kRate);
    const auto voiced = static_cast<std::size_t>(seconds * stretch * kRate);
    speech.samples.assign(silence, 0);
    for (std::size_t i = 0; i < voiced; ++i) speech.samples.push_back(static_cast<short>(i % 2 ? 8000 : -8000));
    speech.samples.insert(speech.samples.end(), silence, 0);
    speech.words = {{"word", 0.2, 0.2 + seconds * stretch}};
    return speech;
}

narration::Segment segmentOf(int frames) {
    narration::Segment segment;
    segment.track = "talk";
    segment.id = "s1";
    segment.startFrame = 10;
    segment.endFrame = 10 + frames;
    segment.text = "Hello there.";
    return segment;
}

struct FitCase {
    const char* name;
    double seconds;  // at the speaker's pace
    int frames;      // of the segment, at 24 per second
    bool fits;
    double stretch;  // expected, when it fits
};

TEST(Fitting, NaturalPaceWhenItFitsALittleFasterWhenNotAndAnErrorBeyond) {
    const FitCase cases[] = {
        {"fits easily", 1.0, 48, true, 1.0},
        // Trimming keeps 10 ms of lead either side: 1.73 s of voice is 1.75 s of speech.
        {"fits exactly with its quarter second to spare", 1.73, 48, true, 1.0},
        {"a little too long: faster", 1.9, 48, true, 1.75 / 1.92 * 0.98},
        {"far too long", 3.0, 48, false, 0},
    };
    for (const FitCase& c : cases) {
        const narration::Segment segment = segmentOf(c.frames);
        const auto speakAt = [&](double stretch) { return standIn(c.seconds, stretch); };
        const double room = c.frames / 24.0 - narration::kEndMarginSeconds;
        if (!c.fits) {
            try {
                fitSpeech(segment, 24, speakAt);
                ADD_FAILURE() << c.name << ": fitted";
            } catch (const FitError& error) {
                const std::string message = error.what();
                const int needed = static_cast<int>(std::ceil((c.seconds * kFastestStretch + 0.02 + 0.25) * 24));
                EXPECT_NE(message.find("talk/s1"), std::string::npos) << message;
                EXPECT_NE(message.find("\"Hello there.\""), std::string::npos) << message;
                EXPECT_NE(message.find("frames 10 to 58"), std::string::npos) << message;
                EXPECT_NE(message.find("needs " + std::to_string(needed) + " frames, it has 48"), std::string::npos)
                    << message;
            }
            continue;
        }
        const FittedSpeech fitted = fitSpeech(segment, 24, speakAt);
        EXPECT_NEAR(fitted.stretch, c.stretch, 1e-9) << c.name;
        EXPECT_GE(fitted.stretch, kFastestStretch) << c.name;
        EXPECT_LE(fitted.speech.seconds(), room) << c.name;
    }
}

TEST(Fitting, CutsTheSilenceAroundTheWordsAndMovesTheirTimes) {
    const Speech trimmed = trimSilence(standIn(1.0, 1.0));
    // 10 ms of lead is kept on each side, no more.
    EXPECT_NEAR(trimmed.seconds(), 1.02, 1.0 / kRate * 2);
    EXPECT_EQ(trimmed.samples.front(), 0);
    EXPECT_NE(trimmed.samples[static_cast<std::size_t>(0.011 * kRate)], 0);
    ASSERT_EQ(trimmed.words.size(), 1u);
    EXPECT_NEAR(trimmed.words[0].start, 0.01, 1e-3);
    EXPECT_NEAR(trimmed.words[0].end, 1.01, 1e-3);
}

TEST(Fitting, LevelsEverySegmentToOneLoudnessWithoutClipping) {
    for (const short amplitude : {short{500}, short{8000}, short{32767}}) {
        Speech speech;
        speech.samples.assign(1000, amplitude);
        for (std::size_t i = 0; i < speech.samples.size(); i += 2) speech.samples[i] = static_cast<short>(-amplitude);
        const Speech out = levelled(speech);
        const double level = std::abs(out.samples[1]) / 32768.0;
        EXPECT_NEAR(level, 0.125, 0.001) << amplitude;  // a square wave: its peak is its RMS
    }
    Speech spiky;
    spiky.samples.assign(1000, 100);
    spiky.samples[500] = 20000;
    EXPECT_LE(levelled(spiky).samples[500], static_cast<short>(0.7 * 32768 + 1)) << "a peak left near clipping";
}

}  // namespace
}  // namespace narrate
