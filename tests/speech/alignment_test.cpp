// A word's goodness against the free phones over its frames: phones wholly inside the word, phones
// it overlaps in part (counted for the share overlapped), and words the alignment never reached.
#include "speech/alignment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace speech {
namespace {

struct GoodnessCase {
    const char* what;
    Segment word;
    std::vector<Segment> phones;
    double goodness;
};

TEST(Alignment, AWordsGoodnessIsItsScoreLessTheFreePhonesOverItsFramesAFrame) {
    const GoodnessCase cases[] = {
        {"fits as well as the free phones", {"hi", 10, 19, -5000}, {{"HH", 10, 13, -2000}, {"AY", 14, 19, -3000}}, 0},
        {"worse than the free phones", {"hi", 10, 19, -9000}, {{"HH", 10, 13, -2000}, {"AY", 14, 19, -3000}}, -400},
        {"phones outside its frames do not count",
         {"hi", 10, 19, -5000},
         {{"SIL", 0, 9, -99000}, {"HH", 10, 19, -4000}, {"SIL", 20, 40, -99000}},
         -100},
        // Half of a 10-frame phone of -2000 lies inside: -1000 of it counts.
        {"a phone overlapping in part counts for its share",
         {"hi", 10, 14, -3000},
         {{"HH", 5, 14, -2000}, {"AY", 15, 20, -6000}},
         -400},
        {"a word of one frame", {"a", 7, 7, -700}, {{"AH", 6, 8, -900}}, -400},
    };
    for (const GoodnessCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(goodness(c.word, c.phones), c.goodness);
    }
}

TEST(Alignment, WordsTheAlignmentDidNotReachAreNotAligned) {
    Alignment alignment;
    alignment.words = {{"my", 0, 9, -1000}, {"name", 10, 29, -6000}};
    alignment.phones = {{"M", 0, 4, -500}, {"AY", 5, 9, -500}, {"N", 10, 29, -2000}};
    const std::vector<double> scores = wordGoodness(alignment, 4);
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_DOUBLE_EQ(scores[0], 0);
    EXPECT_DOUBLE_EQ(scores[1], -200);
    EXPECT_EQ(scores[2], kNotAligned);
    EXPECT_EQ(scores[3], kNotAligned);
    EXPECT_EQ(goodness({"my", 5, 4, 0}, alignment.phones), kNotAligned) << "no frames";
}

// Only the free loop's phones count as speech, silences and noises not; a frame is covered when
// it lies within an aligned word.
TEST(Alignment, TheSpeechCoveredIsTheShareOfThePhonesFramesWithinTheWords) {
    Alignment alignment;
    alignment.phones = {{"SIL", 0, 49, 0},    {"M", 50, 59, 0},    {"IY", 60, 69, 0},  {"+NSN+", 70, 89, 0},
                        {"T", 90, 99, 0},     {"UW", 100, 109, 0}, {"SIL", 110, 150, 0}};
    EXPECT_DOUBLE_EQ(speechCovered(alignment), 0) << "no words aligned";
    alignment.words = {{"me", 45, 69, 0}};
    EXPECT_DOUBLE_EQ(speechCovered(alignment), 0.5);
    alignment.words.push_back({"too", 85, 104, 0});
    EXPECT_DOUBLE_EQ(speechCovered(alignment), 35.0 / 40);
    alignment.phones = {{"SIL", 0, 150, 0}};
    EXPECT_DOUBLE_EQ(speechCovered(alignment), 0) << "no speech at all";
}

// A word's share of speech frames: the loop's phones count, its silences and noises not, and
// only the frames inside the word.
TEST(Alignment, AWordsSpeechShareIsTheShareOfItsFramesTheLoopHearsAsPhones) {
    const std::vector<Segment> phones = {{"M", 0, 9, 0}, {"SIL", 10, 19, 0}, {"+NSN+", 20, 29, 0}, {"T", 30, 39, 0}};
    EXPECT_DOUBLE_EQ(speechShare({"me", 0, 9, 0}, phones), 1);
    EXPECT_DOUBLE_EQ(speechShare({"me", 5, 14, 0}, phones), 0.5);
    EXPECT_DOUBLE_EQ(speechShare({"too", 10, 29, 0}, phones), 0) << "silence and noise are not speech";
    EXPECT_DOUBLE_EQ(speechShare({"too", 25, 34, 0}, phones), 0.5);
    EXPECT_DOUBLE_EQ(speechShare({"too", 50, 49, 0}, phones), 0) << "no frames";
}

// The whole path (words and fillers) against the whole loop, a frame of speech: silences'
// frames are not counted as speech, though their scores are in both sums.
TEST(Alignment, TheWholeTakesGoodnessIsThePathLessTheLoopAFrameOfSpeech) {
    Alignment alignment;
    alignment.phones = {{"SIL", 0, 19, -1000}, {"M", 20, 29, -2000}, {"IY", 30, 39, -2000}, {"SIL", 40, 59, -1000}};
    EXPECT_EQ(takeGoodness(alignment), kNotAligned) << "no path";
    alignment.path = {{"<sil>", 0, 19, -1000}, {"me", 20, 39, -6000}, {"[NOISE]", 40, 59, -1400}};
    EXPECT_DOUBLE_EQ(takeGoodness(alignment), (-8400.0 + 6000) / 20);
    alignment.phones = {{"SIL", 0, 59, -4000}};
    EXPECT_EQ(takeGoodness(alignment), kNotAligned) << "no speech";
}

// A frame's level is the mean square of its 410-sample window (a frame every 160 samples), in
// decibels of full scale: a square wave of amplitude A is 20 log10(A / 32768); digital silence is
// the floor, and a window running past the end counts only the samples it holds.
TEST(Alignment, AFramesLevelIsItsWindowsMeanSquareInDecibels) {
    std::vector<short> samples(1600, 0);
    for (std::size_t i = 800; i < 1600; ++i) samples[i] = (i % 2 == 0) ? 3277 : -3277;
    const std::vector<double> levels = frameLevels(samples);
    ASSERT_EQ(levels.size(), 10u) << "one a frame step, the last windows short";
    EXPECT_DOUBLE_EQ(levels[0], -100) << "digital silence";
    EXPECT_NEAR(levels[9], 20 * std::log10(3277.0 / 32768), 1e-9) << "the last window holds only the wave";
    EXPECT_NEAR(levels[5], 20 * std::log10(3277.0 / 32768), 1e-9);
    EXPECT_GT(levels[4], levels[3]) << "the window reaching into the wave";
    EXPECT_LT(levels[4], levels[5]);
    EXPECT_TRUE(frameLevels({}).empty());
}

// The take's speech level is the level a tenth of its frames reach, so one loud click does not set
// it; a word lies under it by its loudest frame, never less than 0, and a word with no frames in
// the take lies far under it.
TEST(Alignment, AWordLiesUnderTheSpeechLevelByItsLoudestFrame) {
    std::vector<double> levels(20, -60);
    for (int f = 0; f < 10; ++f) levels[static_cast<std::size_t>(f)] = -20;  // the words said
    levels[19] = 0;                                                          // a click
    EXPECT_DOUBLE_EQ(speechLevel(levels), -20) << "one click does not set it";
    EXPECT_DOUBLE_EQ(speechLevel({}), -100);
    struct Case {
        const char* what;
        Segment word;
        double under;
    };
    levels[12] = -35;
    const Case cases[] = {
        {"a word said", {"go", 2, 6, 0}, 0},
        {"in the quiet after the words, its loudest frame counted", {"home", 11, 15, 0}, 15},
        {"the quiet alone", {"now", 14, 17, 0}, 40},
        {"louder than the speech level: 0", {"now", 17, 19, 0}, 0},
        {"reaching past the take's end: its frames inside", {"now", 13, 40, 0}, 0},
        {"no frames in the take", {"now", 30, 40, 0}, 100},
        {"no frames at all", {"now", 5, 4, 0}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(wordUnderSpeech(c.word, levels), c.under);
    }
}

// The fit the verdict is judged from carries each word's place under the speech level (a word not
// reached far under it) and the share of the words the free loop replaced.
TEST(Alignment, TheFitCarriesTheWordsLevelsAndTheShareReplaced) {
    Alignment alignment;
    alignment.words = {{"me", 0, 4, 0}, {"too", 5, 9, 0}};
    alignment.levels = std::vector<double>(10, -20);
    for (std::size_t f = 5; f < 10; ++f) alignment.levels[f] = -50;
    alignment.levels.insert(alignment.levels.end(), 10, -90);
    alignment.replaced = 1;
    const TakeFit fit = takeFit(alignment, 4);
    EXPECT_EQ(fit.under, (std::vector<double>{0, 30, 100, 100}));
    EXPECT_DOUBLE_EQ(fit.replaced, 0.25);
    EXPECT_DOUBLE_EQ(takeFit({}, 0).replaced, 0) << "no words";
}

}  // namespace
}  // namespace speech
