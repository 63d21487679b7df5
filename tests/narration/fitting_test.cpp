// Fitting speech to its frames, with a stand-in synthesiser whose speech lasts a known time at
// each stretch: natural pace when it fits, a little faster when not, an error naming what the
// segment needs when even that is too long; and the silence around the words cut.
#include <ebur128.h>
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
        // Trimming keeps 35 ms before the voice and 10 ms after: 1.705 s of voice is 1.75 s of speech.
        {"fits exactly with its quarter second to spare", 1.705, 48, true, 1.0},
        {"a little too long: faster", 1.9, 48, true, 1.75 / 1.945 * 0.98},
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
                const int needed = static_cast<int>(std::ceil((c.seconds * kFastestStretch + 0.045 + 0.25) * 24));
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
    // 35 ms is kept before the voice, time for a weak onset to rise, and 10 ms after; no more.
    EXPECT_NEAR(trimmed.seconds(), 1.045, 1.0 / kRate * 2);
    EXPECT_EQ(trimmed.samples.front(), 0);
    EXPECT_EQ(trimmed.samples[static_cast<std::size_t>(0.034 * kRate)], 0);
    EXPECT_NE(trimmed.samples[static_cast<std::size_t>(0.036 * kRate)], 0);
    EXPECT_NE(trimmed.samples[static_cast<std::size_t>(1.034 * kRate)], 0);
    ASSERT_EQ(trimmed.words.size(), 1u);
    EXPECT_NEAR(trimmed.words[0].start, 0.035, 1e-3);
    EXPECT_NEAR(trimmed.words[0].end, 1.035, 1e-3);

    // A voice that starts on its first sample still gets its lead, as silence.
    Speech abrupt = standIn(1.0, 1.0);
    abrupt.samples.erase(abrupt.samples.begin(), abrupt.samples.begin() + static_cast<std::ptrdiff_t>(0.19 * kRate));
    for (SpokenWord& word : abrupt.words) {
        word.start -= 0.19;
        word.end -= 0.19;
    }
    const Speech led = trimSilence(abrupt);
    EXPECT_NEAR(led.seconds(), 1.045, 1.0 / kRate * 2);
    EXPECT_EQ(led.samples[static_cast<std::size_t>(0.034 * kRate)], 0);
    EXPECT_NE(led.samples[static_cast<std::size_t>(0.036 * kRate)], 0);
    ASSERT_EQ(led.words.size(), 1u);
    EXPECT_NEAR(led.words[0].start, 0.035, 1e-3);
}

// The loudness (EBU R128, integrated) and sample peak of a speech.
struct Loudness {
    double lufs = 0;
    double peak = 0;
};

Loudness loudnessOf(const Speech& speech) {
    ebur128_state* meter =
        ebur128_init(1, static_cast<unsigned long>(speech.rate), EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    ebur128_add_frames_short(meter, speech.samples.data(), speech.samples.size());
    Loudness out;
    ebur128_loudness_global(meter, &out.lufs);
    ebur128_sample_peak(meter, 0, &out.peak);
    ebur128_destroy(&meter);
    return out;
}

// A second of a 220 Hz tone at `amplitude`, with a click of `click` in its middle.
Speech tone(double amplitude, double click = 0) {
    Speech speech;
    speech.rate = kRate;
    for (int i = 0; i < kRate; ++i)
        speech.samples.push_back(static_cast<short>(amplitude * 32767 * std::sin(2 * M_PI * 220 * i / kRate)));
    if (click > 0) speech.samples[kRate / 2] = static_cast<short>(click * 32767);
    return speech;
}

TEST(Fitting, LevelsEverySegmentToOneLoudnessWithItsPeaksUnderMinusOneDecibel) {
    for (const double amplitude : {0.01, 0.1, 0.9}) {
        const Loudness level = loudnessOf(levelled(tone(amplitude)));
        EXPECT_NEAR(level.lufs, -20, 0.2) << amplitude;
        EXPECT_LE(level.peak, 0.79) << amplitude;
    }
    // A quiet voice with one loud click: the click, not the loudness, sets the gain.
    const Loudness clicked = loudnessOf(levelled(tone(0.02, 0.9)));
    EXPECT_LE(clicked.peak, 0.791) << "a peak left near clipping";
    EXPECT_GE(clicked.peak, 0.78) << "the gain is as high as the peak allows";
    Speech silence;
    silence.samples.assign(kRate, 0);
    EXPECT_EQ(levelled(silence).samples, silence.samples) << "silence stays silence";
}

}  // namespace
}  // namespace narrate
