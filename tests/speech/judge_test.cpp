// Judging a take from the words heard: the sentence's words matched in its order, words the
// dictionary lacks left out of the score, and the verdict at its thresholds.
#include "speech/judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "speech/recogniser/listener.h"

namespace speech {
namespace {

using Words = std::vector<std::string>;

struct JudgeCase {
    const char* what;
    Words sentence;
    Words heard;
    std::vector<bool> heardFlags;
    Verdict verdict;
};

TEST(Judge, MatchesTheSentencesWordsInItsOrder) {
    const JudgeCase cases[] = {
        {"all heard",
         {"my", "name", "is", "susan"},
         {"my", "name", "is", "susan"},
         {true, true, true, true},
         Verdict::WellSaid},
        {"extra words around",
         {"my", "name", "is", "susan"},
         {"up", "my", "name", "oh", "is", "susan", "up"},
         {true, true, true, true},
         Verdict::WellSaid},
        {"nothing heard", {"my", "name", "is", "susan"}, {}, {false, false, false, false}, Verdict::TryAgain},
        {"jumbled: only the longest run in order counts",
         {"my", "name", "is", "susan"},
         {"susan", "is", "name", "my"},
         {false, false, false, true},
         Verdict::TryAgain},
        {"a word said twice counts once", {"you", "and", "you"}, {"you", "you"}, {true, false, true}, Verdict::Nearly},
        {"three of four is well said",
         {"where", "are", "you", "from"},
         {"where", "are", "you"},
         {true, true, true, false},
         Verdict::WellSaid},
        {"two of four is nearly",
         {"where", "are", "you", "from"},
         {"where", "from"},
         {true, false, false, true},
         Verdict::Nearly},
        {"one of four is try again",
         {"where", "are", "you", "from"},
         {"from"},
         {false, false, false, true},
         Verdict::TryAgain},
        {"a word not scored is never heard",
         {"", "please", "pass"},
         {"please", "pass"},
         {false, true, true},
         Verdict::WellSaid},
        {"a sentence with no scored word", {"", ""}, {"hello"}, {false, false}, Verdict::TryAgain},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Judgement j = judge(c.sentence, c.heard);
        EXPECT_EQ(j.heard, c.heardFlags);
        EXPECT_EQ(j.verdict, c.verdict);
        int heard = 0, scored = 0;
        for (std::size_t i = 0; i < c.sentence.size(); ++i) {
            heard += c.heardFlags[i];
            scored += !c.sentence[i].empty();
            EXPECT_EQ(j.scored[i], !c.sentence[i].empty());
        }
        EXPECT_EQ(j.heardCount, heard);
        EXPECT_EQ(j.scoredCount, scored);
    }
}

// A sentence of `scored` different words of which the first `heard` were heard.
Judgement judgeShare(int heard, int scored) {
    Words sentence, said;
    for (int i = 0; i < scored; ++i) sentence.push_back("w" + std::to_string(i));
    said.assign(sentence.begin(), sentence.begin() + heard);
    return judge(sentence, said);
}

struct ShareCase {
    int heard;
    int scored;
    Verdict verdict;
};

// The verdict turns at three quarters of the words heard (Well said) and at half (Nearly): a
// share just under, exactly at and just over each, so that a threshold moved either way, or a
// turn taken at "more than" rather than "at least", changes some verdict here.
TEST(Judge, TheVerdictTurnsAtThreeQuartersAndAtHalfOfTheWordsHeard) {
    const ShareCase cases[] = {
        {14, 19, Verdict::Nearly},    // 0.737
        {7, 10, Verdict::Nearly},     // 0.70
        {5, 7, Verdict::Nearly},      // 0.714
        {3, 4, Verdict::WellSaid},    // 0.75
        {6, 8, Verdict::WellSaid},    // 0.75
        {9, 12, Verdict::WellSaid},   // 0.75
        {13, 17, Verdict::WellSaid},  // 0.765
        {4, 5, Verdict::WellSaid},    // 0.80
        {5, 5, Verdict::WellSaid},    // all
        {9, 19, Verdict::TryAgain},   // 0.474
        {4, 9, Verdict::TryAgain},    // 0.444
        {1, 2, Verdict::Nearly},      // 0.5
        {5, 10, Verdict::Nearly},     // 0.5
        {10, 19, Verdict::Nearly},    // 0.526
        {5, 9, Verdict::Nearly},      // 0.556
        {1, 4, Verdict::TryAgain},    // 0.25
        {0, 3, Verdict::TryAgain},    // none
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.heard) + " of " + std::to_string(c.scored));
        const Judgement j = judgeShare(c.heard, c.scored);
        ASSERT_EQ(j.heardCount, c.heard);
        ASSERT_EQ(j.scoredCount, c.scored);
        EXPECT_EQ(j.verdict, c.verdict);
    }
}

struct GoodnessCase {
    const char* what;
    Words sentence;
    std::vector<double> goodness;  // one a scored word
    std::vector<bool> heardFlags;
    Verdict verdict;
};

// A take fitting its sentence well in every measure but the words' goodness: all of each word's
// frames speech, all its speech covered, the whole path as good as the free phones, no levels
// measured, no word replaced by the free loop.
TakeFit fitOf(const std::vector<double>& goodness, double covered = 1.0) {
    return {goodness, std::vector<double>(goodness.size(), 1.0), covered, 0, {}, 0};
}

void expectJudged(const GoodnessCase& c) {
    SCOPED_TRACE(c.what);
    const Judgement j = judgeByGoodness(c.sentence, fitOf(c.goodness));
    EXPECT_EQ(j.heard, c.heardFlags);
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(j.heardCount, static_cast<int>(std::count(c.heardFlags.begin(), c.heardFlags.end(), true)));
}

// A word aligned to the sentence is heard at kHeardGoodness and above, missed just under it and
// when the alignment never reached it; the share of words heard then turns the verdict as above.
TEST(Judge, AWordIsHeardWhenItsGoodnessReachesTheThreshold) {
    constexpr double at = kHeardGoodness;
    constexpr double under = kHeardGoodness - 0.5;
    const Words eight = {"we", "can", "go", "to", "the", "cinema", "on", "sunday"};
    const GoodnessCase cases[] = {
        {"at and just under the threshold", eight, {at, under, 0, 0, 0, 0, 0, 0},
         {true, false, true, true, true, true, true, true}, Verdict::WellSaid},
        {"half heard, though the mean is high", {"my", "name", "is", "susan"}, {0, 0, under, under},
         {true, true, false, false}, Verdict::Nearly},
        {"not reached by the alignment", {"where", "are", "you", "from"}, {0, kNotAligned, kNotAligned, kNotAligned},
         {true, false, false, false}, Verdict::TryAgain},
        {"fewer scores than words: the rest missed", {"a", "b", "c"}, {0}, {true, false, false}, Verdict::TryAgain},
    };
    for (const GoodnessCase& c : cases) expectJudged(c);
}

// The words' mean goodness turns the verdict at kWellSaidGoodness and kNearlyGoodness, each
// checked at and just under: the mean of all the scored words, not the worst of them.
TEST(Judge, TheMeanGoodnessTurnsTheVerdictAtItsTwoThresholds) {
    static_assert(kNearlyGoodness < kWellSaidGoodness && kHeardGoodness < kNearlyGoodness - 0.5);
    const Words four = {"my", "name", "is", "susan"};
    const std::vector<bool> all(4, true);
    const auto each = [](double g) { return std::vector<double>(4, g); };
    const GoodnessCase cases[] = {
        {"at well said", four, each(kWellSaidGoodness), all, Verdict::WellSaid},
        {"just under well said", four, each(kWellSaidGoodness - 0.5), all, Verdict::Nearly},
        {"at nearly", four, each(kNearlyGoodness), all, Verdict::Nearly},
        {"just under nearly", four, each(kNearlyGoodness - 0.5), all, Verdict::TryAgain},
        {"the mean, not the worst word", four, {0, 0, 0, 4 * kWellSaidGoodness}, {true, true, true, false},
         Verdict::WellSaid},
        {"a word not scored is not in the mean", {"", "please", "pass"}, {kWellSaidGoodness, kWellSaidGoodness},
         {false, true, true}, Verdict::WellSaid},
    };
    for (const GoodnessCase& c : cases) expectJudged(c);
}

// A take whose aligned words cover less than kCoveredSpeech of its speech is "Try again:", its
// words still marked as they scored; at the threshold the words decide.
TEST(Judge, ATakeWhoseWordsCoverTooLittleOfItsSpeechIsTryAgain) {
    const Words sentence = {"me", "too"};
    const std::vector<double> good = {0, 0};
    const std::pair<double, Verdict> cases[] = {{1.0, Verdict::WellSaid},
                                                {kCoveredSpeech, Verdict::WellSaid},
                                                {kCoveredSpeech - 0.01, Verdict::TryAgain},
                                                {0, Verdict::TryAgain}};
    for (const auto& [covered, verdict] : cases) {
        SCOPED_TRACE(covered);
        const Judgement j = judgeByGoodness(sentence, fitOf(good, covered));
        EXPECT_EQ(j.verdict, verdict);
        EXPECT_EQ(j.heard, (std::vector<bool>{true, true}));
    }
}

// A word squeezed into the quiet after a take (a sentence said only in part) is missed however
// well it scores: heard at kWordInSpeech of its frames speech, missed just under it.
TEST(Judge, AWordIsHeardOnlyWhenEnoughOfItsFramesAreSpeech) {
    const Words four = {"my", "name", "is", "susan"};
    const std::pair<double, bool> cases[] = {
        {1.0, true}, {kWordInSpeech, true}, {kWordInSpeech - 0.01, false}, {0, false}};
    for (const auto& [share, heard] : cases) {
        SCOPED_TRACE(share);
        TakeFit fit = fitOf({0, 0, 0, 0});
        fit.inSpeech[3] = share;
        fit.inSpeech[2] = share;
        const Judgement j = judgeByGoodness(four, fit);
        EXPECT_EQ(j.heard, (std::vector<bool>{true, true, heard, heard}));
        EXPECT_EQ(j.verdict, heard ? Verdict::WellSaid : Verdict::Nearly) << "the share of words heard decides";
    }
}

struct TakeMeasureCase {
    const char* what;
    double value;
    Verdict verdict;
};

// The whole take's goodness turns the verdict at its two thresholds, checked at and just under
// each, the words' own measures all good; a take not aligned at all is "Try again:".
TEST(Judge, TheWholeTakesGoodnessTurnsTheVerdictAtItsTwoThresholds) {
    static_assert(kNearlyWhole < kWellSaidWhole && kNearlyWhole > kNotAligned);
    const Words three = {"me", "too", "please"};
    const TakeMeasureCase cases[] = {
        {"at well said", kWellSaidWhole, Verdict::WellSaid},
        {"just under well said", kWellSaidWhole - 0.5, Verdict::Nearly},
        {"at nearly", kNearlyWhole, Verdict::Nearly},
        {"just under nearly", kNearlyWhole - 0.5, Verdict::TryAgain},
        {"not aligned at all", kNotAligned, Verdict::TryAgain},
    };
    for (const TakeMeasureCase& c : cases) {
        SCOPED_TRACE(c.what);
        TakeFit fit = fitOf({0, 0, 0});
        fit.whole = c.value;
        const Judgement j = judgeByGoodness(three, fit);
        EXPECT_EQ(j.verdict, c.verdict);
        EXPECT_EQ(j.heardCount, 3) << "the words stay marked as they scored";
    }
}

// A word whose loudest frame lies more than kWordUnderSpeech under the take's speech level (the
// echo or noise after a sentence said in part) is missed however well it scores; at the threshold
// it is heard. A fit without levels leaves every word as its other measures say.
TEST(Judge, AWordIsMissedWhenItLiesTooFarUnderTheSpeech) {
    const Words four = {"my", "name", "is", "susan"};
    const std::pair<double, bool> cases[] = {
        {0, true}, {kWordUnderSpeech, true}, {kWordUnderSpeech + 0.5, false}, {100, false}};
    for (const auto& [under, heard] : cases) {
        SCOPED_TRACE(under);
        TakeFit fit = fitOf({0, 0, 0, 0});
        fit.under = {0, 0, under, under};
        const Judgement j = judgeByGoodness(four, fit);
        EXPECT_EQ(j.heard, (std::vector<bool>{true, true, heard, heard}));
        EXPECT_EQ(j.verdict, heard ? Verdict::WellSaid : Verdict::Nearly) << "the share of words heard decides";
    }
    EXPECT_EQ(judgeByGoodness(four, fitOf({0, 0, 0, 0})).heardCount, 4) << "no levels measured";
}

// A "Nearly!" where the free loop replaced more than kNearlyReplaced of the words is "Try again:",
// at the threshold it stays "Nearly!"; a "Well said!" is not held to it. The words stay marked as
// they scored.
TEST(Judge, ANearlyWhoseWordsTheFreeLoopReplacesIsTryAgain) {
    static_assert(kNearlyReplaced > 0 && kNearlyReplaced < 1);
    const Words four = {"my", "name", "is", "susan"};
    struct Case {
        const char* what;
        double goodness;  // of each word
        double replaced;
        Verdict verdict;
    };
    const Case cases[] = {
        {"nearly, none replaced", kNearlyGoodness, 0, Verdict::Nearly},
        {"nearly, at the threshold", kNearlyGoodness, kNearlyReplaced, Verdict::Nearly},
        {"nearly, just over it", kNearlyGoodness, kNearlyReplaced + 0.01, Verdict::TryAgain},
        {"nearly, all replaced", kNearlyGoodness, 1, Verdict::TryAgain},
        {"well said, all replaced", 0, 1, Verdict::WellSaid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TakeFit fit = fitOf(std::vector<double>(4, c.goodness));
        fit.replaced = c.replaced;
        const Judgement j = judgeByGoodness(four, fit);
        EXPECT_EQ(j.verdict, c.verdict);
        EXPECT_EQ(j.heardCount, 4) << "the words stay marked as they scored";
    }
}

TEST(Judge, SpellingFollowsTheDictionary) {
    EXPECT_EQ(dictionarySpelling("Hello!"), "hello");
    EXPECT_EQ(dictionarySpelling("I'm"), "i'm");
    EXPECT_EQ(dictionarySpelling("Susan."), "susan");
    EXPECT_EQ(dictionarySpelling("café"), "cafe") << "in plain letters, as the dictionary spells it";
    EXPECT_EQ(dictionarySpelling("Привет"), "Привет") << "no Latin letters: kept as written";
}

// Every word of the course's sentences can be listened for once the course's pronunciations
// are taught: a new word the dictionary lacks fails here, to be given a row in the table.
TEST(Judge, EveryWordOfTheCourseIsKnownWithTheCoursesPronunciations) {
    Recogniser recogniser;
    std::ifstream pronunciations(COURSE_SOURCE_DIR "/course/tables/pronunciations.tsv");
    ASSERT_TRUE(pronunciations);
    int taught = 0;
    for (std::string line; std::getline(pronunciations, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("word\t", 0) == 0) continue;
        const std::size_t tab = line.find('\t');
        EXPECT_FALSE(recogniser.knows(line.substr(0, tab))) << line << ": the dictionary has it already";
        recogniser.addWord(line.substr(0, tab), line.substr(tab + 1));
        ++taught;
    }
    EXPECT_GT(taught, 0);
    std::ifstream table(COURSE_SOURCE_DIR "/course/tables/sentences.tsv");
    ASSERT_TRUE(table);
    std::set<std::string> unknown;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("sentence\t", 0) == 0) continue;
        const std::string text = line.substr(line.rfind('\t') + 1);
        std::string word;
        for (const char c : text + " ") {
            const unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '\'' || u >= 0x80) {
                word += c;
            } else if (!word.empty()) {
                if (const std::string spelt = dictionarySpelling(word); !recogniser.knows(spelt)) unknown.insert(spelt);
                word.clear();
            }
        }
    }
    EXPECT_EQ(unknown, std::set<std::string>{});
}

TEST(Judge, APronunciationInPhonesTheModelLacksIsAClearError) {
    Recogniser recogniser;
    try {
        recogniser.addWord("zorb", "Z Q R B");
        FAIL() << "no error";
    } catch (const RecogniserError& error) {
        EXPECT_NE(std::string(error.what()).find("\"zorb\""), std::string::npos) << error.what();
    }
    EXPECT_FALSE(recogniser.knows("zorb"));
}

// The rule the package check reads the pronunciations by: each phone of the set is one the
// model takes, and a row it refuses is one the recogniser could not take.
TEST(Judge, EveryPhoneOfTheModelsSetIsTakenAndARowOutsideItIsNamed) {
    Recogniser recogniser;
    for (std::size_t i = 0; i < kModelPhones.size(); ++i) {
        const std::string word = "phoneprobe" + std::to_string(i);
        EXPECT_NO_THROW(recogniser.addWord(word, std::string(kModelPhones[i]))) << kModelPhones[i];
        EXPECT_TRUE(recogniser.knows(word)) << kModelPhones[i];
    }
    struct Case {
        Pronunciation word;
        const char* problem;  // the start of what is wrong; "" for none
    };
    const Case cases[] = {
        {{"ravy", "R EY V IY"}, ""},
        {{"ravy", " R  EY V IY "}, ""},
        {{"lim's", "L IH M Z"}, ""},
        {{"zorb", "Z Q R B"}, "phones: \"Q\" is not one of the recogniser's phones (AA AE"},
        {{"zorb", "Z AO1 R B"}, "phones: \"AO1\" is not one"},
        {{"zorb", "SIL"}, "phones: \"SIL\" is not one"},
        {{"zorb", "   "}, "phones: none given"},
        {{"Ravy", "R EY V IY"}, "word: \"Ravy\" is not spelt as the recogniser's dictionary spells words (\"ravy\""},
        {{"ra-vy", "R EY V IY"}, "word: \"ra-vy\" is not spelt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word.word + " / " + k.word.phones);
        const std::string problem = pronunciationProblem(k.word);
        EXPECT_EQ(problem.substr(0, std::string_view(k.problem).size()), k.problem) << problem;
        EXPECT_EQ(problem.empty(), *k.problem == 0) << problem;
    }
}

// One bad row of the course's pronunciations costs only its own word: the recogniser is read,
// the good words are taught, and the bad ones stay unknown (so they are not scored).
TEST(Judge, AWordTheRecogniserCannotTakeIsLeftOutRatherThanTheRecogniser) {
    Listener listener({}, {{"ravy", "R EY V IY"}, {"zorb", "Z Q R B"}, {"blib", "  "}, {"Dary", "D EH R IY"}});
    Recogniser* ears = nullptr;
    ASSERT_NO_THROW(ears = &listener.recogniser());
    EXPECT_TRUE(ears->knows("ravy"));
    EXPECT_FALSE(ears->knows("zorb"));
    EXPECT_FALSE(ears->knows("blib"));
    EXPECT_FALSE(ears->knows("dary"));
    const Judgement silence = listener.judge(std::vector<float>(16000, 0.0f), 16000, {"Zorb", "is", "Ravy"});
    EXPECT_EQ(silence.scored, (std::vector<bool>{false, true, true})) << "zorb is left out of the judging";
}

TEST(Judge, AModelThatIsNotThereIsAClearError) {
    ModelFiles files;
    files.acoustic = "/nonexistent/en-us";
    EXPECT_THROW(Recogniser{files}, RecogniserError);
}

}  // namespace
}  // namespace speech
