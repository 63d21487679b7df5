// Say it by alignment on each kind of take, read by a voice the narration never speaks in (flite's
// kal): the sentence itself, another sentence, its first half alone, silence and noise. The take
// is aligned to the sentence shown, so only the first is "Well said!".
#include <gtest/gtest.h>

#include "practice/say_it_words.h"
#include "content/load_package.h"
#include "say_it/spoken_take.h"
#include "speech/recogniser/listener.h"
#include "speech/resample.h"
#include "speech/spelling.h"

namespace say_it {
namespace {

struct KindCase {
    const char* kind;
    std::vector<std::string> shown;  // the sentence's words as written
    std::vector<float> take;
    speech::Verdict verdict;
};

const std::vector<std::string> kBread = {"Ravy,", "please", "pass", "the", "bread", "to", "your", "father."};
const std::vector<std::string> kCinema = {"We", "can", "go", "to", "the", "cinema", "on", "Sunday."};

TEST(KindsOfTake, OnlyTheSentenceItselfIsWellSaid) {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    speech::Listener listener({}, practice::pronunciations(package));
    const auto said = [](const char* text) { return withQuietAround(spokenTake(text, Voice::Kal)); };
    const KindCase cases[] = {
        {"itself", kBread, said("Ravy, please pass the bread to your father."), speech::Verdict::WellSaid},
        {"itself", kCinema, said("We can go to the cinema on Sunday."), speech::Verdict::WellSaid},
        {"another sentence", kBread, said("We can go to the cinema on Sunday."), speech::Verdict::TryAgain},
        {"another sentence", kCinema, said("Ravy, please pass the bread to your father."), speech::Verdict::TryAgain},
        {"its first half", kBread, said("Ravy, please pass the bread."), speech::Verdict::TryAgain},
        {"its first half", kCinema, said("We can go to."), speech::Verdict::TryAgain},
        {"silence", kCinema, std::vector<float>(3 * 44100, 0.0f), speech::Verdict::TryAgain},
        {"noise", kCinema, noiseTake(3, 0.3f), speech::Verdict::TryAgain},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " against \"" + c.shown[0] + " ...\"");
        const speech::Judgement judgement = listener.judge(c.take, 44100, c.shown);
        EXPECT_EQ(judgement.verdict, c.verdict) << judgement.heardCount << " of " << judgement.scoredCount;
        EXPECT_EQ(judgement.scoredCount, static_cast<int>(c.shown.size()));
        if (c.verdict == speech::Verdict::WellSaid) {
            EXPECT_GE(judgement.heardCount, judgement.scoredCount - 1) << "its words are marked heard";
        }
    }
}

// A take the usual search does not carry to the sentence's end (its first half alone) is aligned
// again with wider beams, a right take is not, and the wider beams are for that search alone: the
// right take aligned after it comes out as it did before it.
TEST(KindsOfTake, OnlyATakeTheSearchLeavesShortIsAlignedAgainWithWiderBeams) {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    speech::Listener listener({}, practice::pronunciations(package));
    speech::Recogniser& ears = listener.recogniser();
    std::vector<std::string> words;
    for (const std::string& word : kCinema) words.push_back(speech::dictionarySpelling(word));
    const auto said = [](const char* text) {
        return speech::toModelRate(withQuietAround(spokenTake(text, Voice::Kal)), 44100);
    };
    const std::vector<short> right = said("We can go to the cinema on Sunday.");
    const speech::Alignment before = ears.align(right, words);
    EXPECT_FALSE(before.widened);
    EXPECT_EQ(before.words.size(), words.size());
    const speech::Alignment half = ears.align(said("We can go to."), words);
    EXPECT_TRUE(half.widened);
    const speech::Alignment after = ears.align(right, words);
    EXPECT_FALSE(after.widened);
    ASSERT_EQ(after.path.size(), before.path.size());
    for (std::size_t i = 0; i < before.path.size(); ++i) {
        SCOPED_TRACE(before.path[i].label);
        EXPECT_EQ(after.path[i].label, before.path[i].label);
        EXPECT_EQ(after.path[i].first, before.path[i].first);
        EXPECT_EQ(after.path[i].score, before.path[i].score);
    }
}

// The search that lets a free loop of phones stand for any word keeps the words of the sentence
// itself and gives most of another sentence's to the loop; align() counts them as it does.
TEST(KindsOfTake, TheFreeLoopTakesTheWordsOfAnotherSentenceNotOfTheSentenceItself) {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    speech::Listener listener({}, practice::pronunciations(package));
    speech::Recogniser& ears = listener.recogniser();
    const auto said = [](const char* text) {
        return speech::toModelRate(withQuietAround(spokenTake(text, Voice::Kal)), 44100);
    };
    const auto spelt = [](const std::vector<std::string>& shown) {
        std::vector<std::string> words;
        for (const std::string& word : shown) words.push_back(speech::dictionarySpelling(word));
        return words;
    };
    const std::vector<short> bread = said("Ravy, please pass the bread to your father.");
    const std::vector<short> cinema = said("We can go to the cinema on Sunday.");
    struct Case {
        const char* what;
        const std::vector<short>& take;
        std::vector<std::string> shown;
        bool itself;
    };
    const Case cases[] = {
        {"bread as itself", bread, kBread, true},
        {"cinema as itself", cinema, kCinema, true},
        {"cinema for bread", cinema, kBread, false},
        {"bread for cinema", bread, kCinema, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> words = spelt(c.shown);
        const int replaced = ears.replacedWords(c.take, words, speech::kReplacedWordCost);
        const double share = static_cast<double>(replaced) / static_cast<double>(words.size());
        if (c.itself) EXPECT_LE(share, 0.25) << replaced;
        else EXPECT_GT(share, speech::kNearlyReplaced) << replaced;
        EXPECT_EQ(ears.align(c.take, words).replaced, replaced);
    }
}

// The words a half-said take lacks, pushed into the quiet after it, lie far under its speech; the
// words of the sentence said whole lie within kWordUnderSpeech of it.
TEST(KindsOfTake, TheWordsAHalfSaidTakeLacksLieUnderItsSpeech) {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    speech::Listener listener({}, practice::pronunciations(package));
    speech::Recogniser& ears = listener.recogniser();
    std::vector<std::string> words;
    for (const std::string& word : kCinema) words.push_back(speech::dictionarySpelling(word));
    const auto said = [](const char* text) {
        return speech::toModelRate(withQuietAround(spokenTake(text, Voice::Kal)), 44100);
    };
    const speech::TakeFit whole = speech::takeFit(ears.align(said("We can go to the cinema on Sunday."), words), 8);
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_LE(whole.under[i], speech::kWordUnderSpeech) << words[i];
    const speech::TakeFit half = speech::takeFit(ears.align(said("We can go to."), words), 8);
    for (std::size_t i = 5; i < words.size(); ++i) EXPECT_GT(half.under[i], speech::kWordUnderSpeech) << words[i];
}

}  // namespace
}  // namespace say_it
