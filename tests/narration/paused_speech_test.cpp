// Texts with "[pause S]" in them: split into the parts spoken and the silences between, and
// joined back with each pause as silence of its own length and each word at its place; a
// marker that is no pause is spoken as written. Fitting a paused text hurries only the words.
#include <gtest/gtest.h>

#include "fitting.h"
#include "paused_speech.h"

namespace narrate {
namespace {

constexpr int kRate = 16000;

// A part spoken as one loud second per word, with a little silence either side.
Speech wordsOf(const std::string& part, double stretch = 1) {
    Speech speech;
    speech.rate = kRate;
    const auto edge = static_cast<std::size_t>(0.1 * kRate);
    speech.samples.assign(edge, 0);
    double at = 0.1;
    std::size_t start = 0;
    while (start < part.size()) {
        const std::size_t blank = part.find(' ', start);
        const std::string word = part.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        start = blank == std::string::npos ? part.size() : blank + 1;
        if (word.empty()) continue;
        const auto voiced = static_cast<std::size_t>(stretch * kRate);
        for (std::size_t i = 0; i < voiced; ++i) speech.samples.push_back(static_cast<short>(i % 2 ? 9000 : -9000));
        speech.words.push_back({word, at, at + stretch});
        at += stretch;
    }
    speech.samples.insert(speech.samples.end(), edge, 0);
    return speech;
}

TEST(PausedSpeech, SplitsAtEveryPauseAndSpeaksAnythingElse) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, double>> parts;
    };
    const Case cases[] = {
        {"No pause here.", {{"No pause here.", 0}}},
        {"Say it. [pause 2.5] Again. [pause 1]", {{"Say it. ", 2.5}, {" Again. ", 1}}},
        {"[pause 1] First.", {{"", 1}, {" First.", 0}}},
        {"Odd [pause x] and [pause 99] and [pause", {{"Odd [pause x] and [pause 99] and [pause", 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        std::vector<std::pair<std::string, double>> parts;
        for (const TextPart& part : splitAtPauses(k.text)) parts.emplace_back(part.text, part.pauseSeconds);
        EXPECT_EQ(parts, k.parts);
    }
}

TEST(PausedSpeech, JoinsThePartsWithSilenceAndMovesTheWords) {
    const Speech joined = speakWithPauses("[pause 3] one two [pause 2] three [pause 1.5]",
                                          [](const std::string& part) { return wordsOf(part); });
    // Each part trimmed to its words (and 35 ms before, 10 ms after), the pause between them of
    // its own length; the pauses before the first words and after the last are no part of it.
    EXPECT_NEAR(joined.seconds(), 2 + 2 + 1 + 2 * 0.045, 0.005);
    EXPECT_DOUBLE_EQ(joined.fixedSeconds, 2);
    ASSERT_EQ(joined.words.size(), 3u);
    EXPECT_EQ(joined.words[2].word, "three");
    EXPECT_NEAR(joined.words[2].start, 0.035 + 2 + 0.01 + 2 + 0.035, 0.005)
        << "the third word follows the first part and its pause";
    const auto at = static_cast<std::size_t>(3 * kRate);  // inside the first pause
    EXPECT_EQ(joined.samples[at], 0);
}

// Nine seconds of words and eight of pauses in a segment of sixteen: only the words may hurry,
// so they are spoken about a tenth faster and the pauses keep their length.
TEST(PausedSpeech, FittingHurriesTheWordsAndNotThePauses) {
    narration::Segment segment;
    segment.track = "pages";
    segment.id = "page1";
    segment.startFrame = 1;
    segment.endFrame = 1 + static_cast<int>((16 + narration::kEndMarginSeconds) * 24);
    segment.text = "a b c d [pause 4] e f g h [pause 4] i";
    const FittedSpeech fitted = fitSpeech(segment, 24, [&](double stretch) {
        return speakWithPauses(segment.text, [stretch](const std::string& part) { return wordsOf(part, stretch); });
    });
    EXPECT_LT(fitted.stretch, 1);
    EXPECT_GT(fitted.stretch, kFastestStretch);
    EXPECT_LE(fitted.speech.seconds(), segment.secondsAvailable(24));
}

}  // namespace
}  // namespace narrate
