// The narration's lexicon: a bad row named where it was written; each row in the forms flite and
// RHVoice take; and each word of the course's lexicon heard with its sounds, in flite's phones
// and, since RHVoice reports none, in RHVoice's speech as the recogniser aligns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "fixture_copy.h"
#include "flite_speech.h"
#include "lexicon.h"
#include "phone_choice.h"
#include "rhvoice_speech.h"
#include "synthesiser.h"

namespace narration {
namespace {

using namespace narration::testing;

const fs::path kCourse = fs::path(COURSE_SOURCE_DIR) / "course";
const std::string kHeader = "word\tphones\tsaid\tnote\n";

// Phones as the synthesisers and the recogniser name them: no stress digits.
std::string bare(const std::vector<std::string>& phones) {
    std::string out;
    for (std::string phone : phones) {
        if (std::isdigit(static_cast<unsigned char>(phone.back()))) phone.pop_back();
        out += (out.empty() ? "" : " ") + phone;
    }
    return out;
}

std::string upper(const std::vector<std::string>& phones) {
    std::string out;
    for (const std::string& phone : phones) {
        out += out.empty() ? "" : " ";
        for (const char c : phone) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

const narrate::LexiconEntry* entryFor(const narrate::Lexicon& lexicon, const std::string& word) {
    const auto found = std::find_if(lexicon.entries.begin(), lexicon.entries.end(),
                                    [&](const narrate::LexiconEntry& entry) { return entry.word == word; });
    return found == lexicon.entries.end() ? nullptr : &*found;
}

TEST(Lexicon, ABadRowIsNamedWhereItWasWritten) {
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"not a phone", kHeader + "use\tY UW1 ZZ\tyooz\tx\n",
         "tables/lexicon.tsv:2: phones: \"ZZ\" is not a phone (ARPAbet in capitals: Y UW1 Z)"},
        {"lower case", kHeader + "use\ty uw1 z\tyooz\tx\n", "tables/lexicon.tsv:2: phones: \"y\" is not a phone"},
        {"vowel unstressed", kHeader + "use\tY UW Z\tyooz\tx\n",
         "tables/lexicon.tsv:2: phones: \"UW\": a vowel takes a stress digit 0, 1 or 2, a consonant none"},
        {"consonant stressed", kHeader + "use\tY1 UW1 Z\tyooz\tx\n", "tables/lexicon.tsv:2: phones: \"Y1\": a vowel"},
        {"no phones", kHeader + "use\t\"\"\tyooz\tx\n", "tables/lexicon.tsv:2: phones: none given"},
        {"two words", kHeader + "use it\tY UW1 Z\tyooz\tx\n",
         "tables/lexicon.tsv:2: word and said must each be one word of letters, with at most one apostrophe"},
        {"apostrophe lost", kHeader + "isn't\tIH1 Z AH0 N T\tizzent\tx\n",
         "tables/lexicon.tsv:2: said must end as word does from its apostrophe (\"'t\"), with letters before it"},
        {"only the ending", kHeader + "isn't\tIH1 Z AH0 N T\t't\tx\n",
         "tables/lexicon.tsv:2: word and said must each be one word"},
        {"apostrophe added", kHeader + "use\tY UW1 Z\tyoo'z\tx\n",
         "tables/lexicon.tsv:2: said has an apostrophe where word has none"},
        {"twice", kHeader + "use\tY UW1 Z\tyooz\tx\nUse\tY UW1 S\tyoos\tx\n",
         "tables/lexicon.tsv:3: word \"Use\" is given twice"},
        {"no column", "word\tphones\tnote\nuse\tY UW1 Z\tx\n", "table \"lexicon\" has no column \"said\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FixtureCopy copy;
        copy.write("tables/lexicon.tsv", c.text);
        const std::string problems = content::formatProblems(narrate::readLexicon(copy.package()).problems);
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
    const FixtureCopy copy;
    copy.write("tables/lexicon.tsv", kHeader + "Use\tY UW1 Z\tYooz\tthe verb\nisn't\tIH1 Z AH0 N T\tizzen't\tx\n");
    const narrate::Lexicon good = narrate::readLexicon(copy.package());
    EXPECT_EQ(content::formatProblems(good.problems), "");
    ASSERT_EQ(good.entries.size(), 2u);
    EXPECT_EQ(good.entries[0].word + " " + good.entries[0].said, "use yooz") << "kept in lower case";
    EXPECT_TRUE(narrate::readLexicon(kFixture).entries.empty()) << "a course without a lexicon has none";
}

TEST(Lexicon, EachRowTakesEachSynthesisersFormAndReachesTheTextsWithItsWord) {
    narrate::Lexicon lexicon;
    lexicon.entries = {{"use", {"Y", "UW1", "Z"}, "yooz"}, {"isn't", {"IH1", "Z", "AH0", "N", "T"}, "izzen't"}};
    EXPECT_EQ(narrate::fliteEntry(lexicon.entries[0]), "use : y uw1 z");
    EXPECT_EQ(narrate::fliteEntry(lexicon.entries[1]), "isnt : ih1 z ah0 n t");
    EXPECT_EQ(narrate::rhvoiceRule(lexicon.entries[0]), "use=yooz");
    // A rule cannot spell an apostrophe: the letters before it are rewritten in a word they begin.
    EXPECT_EQ(narrate::rhvoiceRule(lexicon.entries[1]), "(isn=izzen)*");

    const struct {
        const char* text;
        const char* used;
    } cases[] = {
        {"Use at with clock times.", "use : y uw1 z\tuse=yooz\n"},
        {"It ISN'T here; use it.", "use : y uw1 z\tuse=yooz\nisnt : ih1 z ah0 n t\t(isn=izzen)*\n"},
        {"He uses it. It is used. Isn't that the user's?", "isnt : ih1 z ah0 n t\t(isn=izzen)*\n"},
        {"Nothing here.", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(narrate::entriesUsed(c.text, lexicon), c.used) << c.text;

    // The other words that "isn't"'s rule would reach are kept as they are; words with an
    // apostrophe cannot be, and a word the rule is for needs no keeping.
    const std::string dictionary =
        narrate::rhvoiceDictionary(lexicon, {"is", "isn", "isnow", "isn't", "isle's", "use"});
    EXPECT_EQ(dictionary.substr(dictionary.find('\n') + 1), "use=yooz\n(isn=izzen)*\nisn=isn\nisnow=isnow\n");
}

TEST(Lexicon, FliteSaysEveryWordOfTheCoursesLexiconWithItsPhones) {
    const narrate::Lexicon lexicon = narrate::readLexicon(kCourse);
    ASSERT_EQ(content::formatProblems(lexicon.problems), "");
    ASSERT_FALSE(lexicon.entries.empty());
    narrate::addToFliteLexicon(lexicon);
    for (const narrate::LexiconEntry& entry : lexicon.entries) {
        for (const char* voice : {"slt", "rms", "awb", "kal16"})
            EXPECT_EQ(upper(narrate::flitePhones(entry.word, voice)), bare(entry.phones))
                << entry.word << " in " << voice;
    }
}

// Every text the tests give RHVoice.
const char* const kSaid[] = {"Use the verb alone.", "Excuse me.", "I practise three times a week.", "No, it isn't.",
                             "No, I can't cook at all!", "They aren't working.", "Hi, Vanak."};

// RHVoice's voices at their own pitch and pace.
narrate::Speech rhvoiceSays(const std::string& text, const std::string& voice) {
    // Once per process, before RHVoice's engine is made: the course's lexicon, as narrate uses it.
    static const FixtureCopy folder;
    static const bool ready = [] {
        std::set<std::string> words;
        for (const char* text : kSaid) words.merge(narrate::wordsOf(text));
        narrate::useLexicon(narrate::readLexicon(kCourse), words, folder.out() / "rhvoice");
        return true;
    }();
    EXPECT_TRUE(ready);
    narration::VoiceChoice choice;
    choice.synthesiser = "rhvoice";
    choice.voice = voice;
    choice.pitch = narrate::rhvoiceNaturalPitch(voice);
    return narrate::speak(text, choice, 1);
}

TEST(Lexicon, RhvoiceSaysEachWordWithItsPhonesNotAsItWasSaidWrongly) {
    const narrate::Lexicon lexicon = narrate::readLexicon(kCourse);
    // Each word in a line of the course, with the words around it and how RHVoice said it wrongly.
    const struct {
        const char* word;
        const char* text;
        const char* before;
        const char* after;
        std::vector<std::string> wrong;
    } cases[] = {
        {"use", "Use the verb alone.", "", "the verb alone", {"Y UW S"}},
        {"excuse", "Excuse me.", "", "me", {"IH K S K Y UW S"}},
        {"practise", "I practise three times a week.", "i", "three times a week",
         {"P R AE K T AY S", "P R AE K T AY Z"}},
        {"isn't", "No, it isn't.", "no it", "", {"IH S N T", "IH Z N T", "IH S AH N T"}},
        {"can't", "No, I can't cook at all!", "no i", "cook at all", {"K AE N"}},
        {"aren't", "They aren't working.", "they", "working", {"AA R AH N", "AA R"}},
        {"vanak", "Hi, Vanak.", "hi", "", {"V AE N AE K", "V AH N AE K"}},
    };
    for (const auto& c : cases) {
        const narrate::LexiconEntry* entry = entryFor(lexicon, c.word);
        ASSERT_NE(entry, nullptr) << c.word << " has no row in the course's lexicon";
        std::vector<std::string> candidates = {bare(entry->phones)};
        candidates.insert(candidates.end(), c.wrong.begin(), c.wrong.end());
        for (const char* voice : {"clb", "slt", "bdl", "alan"}) {
            const std::size_t heard = pronunciationHeard(rhvoiceSays(c.text, voice), c.before, c.after, candidates);
            EXPECT_EQ(candidates[heard], candidates[0]) << c.text << " in " << voice;
        }
    }
}

}  // namespace
}  // namespace narration
