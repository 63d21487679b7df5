// A token of the synthesiser's becomes the words the course marks, each with its share of the
// token's time: punctuation dropped, a hyphen between two words, an apostrophe kept inside one.
#include <gtest/gtest.h>

#include "token_words.h"

namespace narrate {
namespace {

TEST(TokenWords, ATokenGivesItsWordsTheirShareOfItsTimeByLetters) {
    const struct {
        const char* token;
        std::vector<SpokenWord> words;
    } cases[] = {
        {"Hello!", {{"Hello", 1.0, 2.0}}},
        {"isn't", {{"isn't", 1.0, 2.0}}},
        {"café-time?", {{"café", 1.0, 1.556}, {"time", 1.556, 2.0}}},  // é is two bytes: 5 and 4
        {"9-to-5", {{"9", 1.0, 1.25}, {"to", 1.25, 1.75}, {"5", 1.75, 2.0}}},
        {"...", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<SpokenWord> words = {{"before", 0.0, 1.0}};
        addTokenWords(c.token, 1.0, 2.0, words);
        ASSERT_EQ(words.size(), c.words.size() + 1) << c.token;
        EXPECT_EQ(words.front().word, "before") << c.token << ": the words before are kept";
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(words[i + 1].word, c.words[i].word) << c.token;
            EXPECT_NEAR(words[i + 1].start, c.words[i].start, 0.03) << c.token << " " << c.words[i].word;
            EXPECT_NEAR(words[i + 1].end, c.words[i].end, 0.03) << c.token << " " << c.words[i].word;
        }
    }
}

TEST(TokenWords, WordsOfARespeltTextAreNamedAsTheTextWritesThem) {
    const struct {
        const char* spoken;
        const char* written;
        std::vector<std::string> named;  // the synthesiser's names
        std::vector<std::string> kept;
    } cases[] = {
        {"I reed every day.", "I read every day.", {"I", "reed", "every", "day"}, {"I", "read", "every", "day"}},
        {"At the cafe [pause 2] Reed", "At the café [pause 2] Read", {"at", "the", "cafe", "reed"},
         {"At", "the", "café", "Read"}},
        // A word the synthesiser adds or spells out is passed over; the rest still find theirs.
        {"It's 9 liv", "It's 9 live", {"It's", "nine", "liv"}, {"It's", "nine", "live"}},
        {"Two words", "Three words here", {"Two", "words"}, {"Two", "words"}},
    };
    for (const auto& c : cases) {
        std::vector<SpokenWord> words;
        for (const std::string& name : c.named) words.push_back({name, 0, 1});
        nameAsWritten(words, c.spoken, c.written);
        std::vector<std::string> kept;
        for (const SpokenWord& word : words) kept.push_back(word.word);
        EXPECT_EQ(kept, c.kept) << c.spoken;
    }
}

}  // namespace
}  // namespace narrate
