// Words the synthesiser would say wrongly, given to it respelt: whole words only, in any case,
// the texts shown untouched; a bad row of the table named where it was written.
#include <gtest/gtest.h>

#include "fixture_copy.h"
#include "narration/recordings.h"
#include "narration/said_as.h"

namespace narration {
namespace {

using namespace narration::testing;

// Checks the respelling of words for the synthesiser from both ends: sayable applied to a table
// built in memory, and the said-as table read from a package, whose bad rows must turn up in
// checkNarrationSources. The first half shows that a match needs a whole word, so "ready" and
// "lived" stay, and that a capital carries over, so "Read" becomes "Reed". Accents are made plain
// even with an empty table, and a pause marker passes through unchanged.
TEST(SaidAs, WholeWordsAreRespeltKeepingACapitalAndAccentsBecomePlain) {
    SaidAs saidAs;
    // The keys are in lower case; the capitalised "Read" below still finds its entry.
    saidAs.spellings = {{"read", "reed"}, {"live", "liv"}};
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"I read every day.", "I reed every day."},
        {"Read it! Do you live near here?", "Reed it! Do you liv near here?"},
        {"She is ready. I lived there. Oliver reads.", "She is ready. I lived there. Oliver reads."},
        {"The read's end", "The read's end"},  // joined by an apostrophe: left as written
        {"At the café [pause 2] read", "At the cafe [pause 2] reed"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sayable(c.text, saidAs), c.said) << c.text;
    EXPECT_EQ(sayable("At the café.", SaidAs{}), "At the cafe.") << "no table: accents still plain";
}

TEST(SaidAs, ABadRowIsNamedWhereItWasWritten) {
    const struct {
        const char* name;
        const char* rows;
        const char* problem;
    } cases[] = {
        {"two words", "read\treed it\n", "tables/said_as.tsv:2: word and said must each be one word of the letters a to z"},
        {"empty", "read\t\"\"\n", "tables/said_as.tsv:2: word and said must each be one word of the letters a to z"},
        {"twice", "read\treed\nRead\treid\n", "tables/said_as.tsv:3: word \"Read\" is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FixtureCopy copy;
        // The table is read only if the package declares it, so the edit adds a declaration after
        // the one for voices.
        copy.edit("package.course", "table voices tables/voices.tsv",
                  "table voices tables/voices.tsv\ntable said-as tables/said_as.tsv");
        copy.write("tables/said_as.tsv", std::string("word\tsaid\n") + c.rows);
        const std::string problems = content::formatProblems(checkNarrationSources(copy.load()));
        EXPECT_NE(problems.find(std::string(c.problem) + "\n"), std::string::npos) << problems;
    }
    // The same set-up with a good row gives no problem, which ties the problems above to their
    // rows and not to the added declaration.
    const FixtureCopy copy;
    copy.edit("package.course", "table voices tables/voices.tsv",
              "table voices tables/voices.tsv\ntable said-as tables/said_as.tsv");
    copy.write("tables/said_as.tsv", "word\tsaid\nread\treed\n");
    EXPECT_EQ(content::formatProblems(checkNarrationSources(copy.load())), "");
}

}  // namespace
}  // namespace narration
