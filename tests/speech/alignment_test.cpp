// A word's goodness against the free phones over its frames: phones wholly inside the word, phones
// it overlaps in part (counted for the share overlapped), and words the alignment never reached.
#include "speech/alignment.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace speech
