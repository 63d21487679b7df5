// Reading the word times narrate keeps, and finding each spoken word in the sentence's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/word_spans.h"
#include "practice/word_times.h"

namespace practice {
namespace {

constexpr const char* kHeader = "# Written by narrate.\nword\tstart\tend\n";

TEST(WordTimes, AGoodFileGivesEveryWordInOrder) {
    const auto words = readWordTimes(std::string(kHeader) + "hello\t0\t0.5\nmy\t0.7\t1.0\r\nname\t1.0\t1.25\n\n");
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 3u);
    EXPECT_EQ((*words)[0].word, "hello");
    EXPECT_DOUBLE_EQ((*words)[1].start, 0.7);
    EXPECT_DOUBLE_EQ((*words)[2].end, 1.25);
    const auto empty = readWordTimes(kHeader);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(WordTimes, AFaultyFileGivesNothing) {
    const std::string h = kHeader;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no header", "hello\t0\t0.5\n"},
        {"wrong header", "word\tbegin\tend\nhello\t0\t0.5\n"},
        {"empty file", ""},
        {"two cells", h + "hello\t0\n"},
        {"four cells", h + "hello\t0\t1\t2\n"},
        {"no word", h + "\t0\t0.5\n"},
        {"time not a number", h + "hello\tzero\t0.5\n"},
        {"trailing junk", h + "hello\t0\t0.5s\n"},
        {"negative", h + "hello\t-1\t0.5\n"},
        {"not finite", h + "hello\t0\tinf\n"},
        {"ends before it starts", h + "hello\t1\t0.5\n"},
        {"runs backwards", h + "hello\t1\t1.5\nmy\t0.5\t0.7\n"},
        {"beyond any speech", h + "hello\t0\t100000\n"},
        {"too large", h + std::string(kWordFileLimit, '#')},
    };
    for (const auto& [why, text] : cases) EXPECT_FALSE(readWordTimes(text)) << why;
    std::string many = h;
    for (std::size_t i = 0; i <= kMostWords; ++i) many += "a\t1\t1\n";
    EXPECT_FALSE(readWordTimes(many)) << "more words than a sentence holds";
}

std::vector<std::string> marked(std::string_view text, const std::vector<std::string>& said) {
    std::vector<SpokenWord> spoken;
    for (const std::string& word : said) spoken.push_back({word, 0, 0});
    std::vector<std::string> out;
    for (const auto& span : spokenSpans(text, spoken))
        out.push_back(span ? std::string(text.substr(span->begin, span->end - span->begin)) : "-");
    return out;
}

TEST(WordSpans, SpokenWordsAreFoundInTheTextInOrder) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(marked("Hi, Susan. My name is John.", {"hi", "susan", "my", "name", "is", "john"}),
              (Words{"Hi", "Susan", "My", "name", "is", "John"}));
    // An apostrophe stays in its word; the voice names it without.
    EXPECT_EQ(marked("I'm from Canada.", {"im", "from", "canada"}), (Words{"I'm", "from", "Canada"}));
    // A word said otherwise than written, between two found, says the one word between them:
    // a number in digits, a homograph the voice took for another, a short form, letters.
    EXPECT_EQ(marked("I am 12 years old.", {"i", "am", "twelve", "years", "old"}),
              (Words{"I", "am", "12", "years", "old"}));
    EXPECT_EQ(marked("I read every day.", {"i", "red", "every", "day"}), (Words{"I", "read", "every", "day"}));
    EXPECT_EQ(marked("I watch TV with my wife.", {"i", "watch", "t", "v", "with", "my", "wife"}),
              (Words{"I", "watch", "TV", "TV", "with", "my", "wife"}));
    EXPECT_EQ(marked("Her name is Mrs Brown", {"her", "name", "is", "missus"}), (Words{"Her", "name", "is", "-"}))
        << "two text words left after the last found: which is said cannot be told";
    EXPECT_EQ(marked("Her name is Mrs Brown", {"her", "name", "is", "missus", "brown"}),
              (Words{"Her", "name", "is", "Mrs", "Brown"}));
    // A clitic the voice says apart is one word of the text.
    EXPECT_EQ(marked("Let's go. That's it.", {"let", "'s", "go", "that", "'s", "it"}),
              (Words{"Let's", "Let's", "go", "That's", "That's", "it"}));
    // An accented word, said in plain letters.
    EXPECT_EQ(marked("At the café.", {"at", "the", "cafe"}), (Words{"At", "the", "café"}));
    // The same word twice is marked at each place in turn.
    EXPECT_EQ(marked("No, no, no!", {"no", "no", "no"}), (Words{"No", "no", "no"}));
    // A word the text does not hold near by marks nothing and does not move the place on.
    EXPECT_EQ(marked("See you later.", {"see", "elephant", "you", "later"}), (Words{"See", "-", "you", "later"}));
    EXPECT_EQ(marked("", {"hello"}), (Words{"-"}));
    EXPECT_EQ(marked("Café au lait", {"café", "au", "lait"}), (Words{"Café", "au", "lait"}));
}

}  // namespace
}  // namespace practice
