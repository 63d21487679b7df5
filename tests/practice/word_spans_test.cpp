// The spoken words found in the sentence's text over the whole course: every word the text
// writes is found among the words its narration says, however the voice says it ("café" as
// "cafe", "let's" as "let" and "'s", "TV" as "t" and "v", "12:30" as "twelve thirty").
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/load_package.h"
#include "content/table_reader.h"
#include "conversation/names.h"
#include "practice/word_spans.h"
#include "text/utf8.h"

namespace {

namespace cn = conversation::names;

TEST(CourseWordSpans, EveryWrittenWordOfTheCourseIsFoundInWhatItsNarrationSays) {
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    const content::TableReader sentences(*package.table(cn::sentences::kTable));
    const content::TableReader narration(*package.table(cn::narration::kTable));
    std::map<int, std::string> tracks;
    for (std::size_t row = 0; row < narration.rowCount(); ++row)
        tracks[narration.integer(row, cn::narration::kSentence).value_or(0)] =
            narration.text(row, cn::narration::kTrack).value_or("");
    int checked = 0;
    for (std::size_t row = 0; row < sentences.rowCount(); ++row) {
        const int sentence = sentences.integer(row, cn::sentences::kSentence).value_or(0);
        const std::string text = sentences.text(row, cn::sentences::kText).value_or("");
        std::ifstream file(COURSE_NARRATION_DIR "/" + tracks[sentence] + "/s" + std::to_string(sentence) + ".words");
        ASSERT_TRUE(file) << "sentence " << sentence << " has no words file";
        std::stringstream bytes;
        bytes << file.rdbuf();
        ASSERT_EQ(text::wellFormed(bytes.str()), bytes.str()) << "sentence " << sentence << "'s words are not UTF-8";
        const auto spoken = practice::readWordTimes(bytes.str());
        ASSERT_TRUE(spoken) << "sentence " << sentence;
        std::set<std::uint32_t> found;
        for (const auto& span : practice::spokenSpans(text, *spoken))
            if (span) found.insert(span->begin);
        for (const stage::TextSpan& word : practice::textWords(text)) {
            const std::string written = text.substr(word.begin, word.end - word.begin);
            EXPECT_TRUE(found.count(word.begin)) << "sentence " << sentence << ": \"" << written << "\" in \"" << text
                                                 << "\" is not among the words said";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 302);
}

}  // namespace
