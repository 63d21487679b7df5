// The sentence to say on the open recorder card: the sentence the main screen shows as the
// panel opens, in quotes, as the course's table writes it; another sentence at the next
// opening once the conversation has moved on; and it stays while the panel is open.
#include <map>
#include <string>

#include "content/table_reader.h"
#include "recorder/names.h"
#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

// Each sentence's text as the course's table gives it.
std::string tableText(int sentence) {
    static const std::map<int, std::string> texts = [] {
        std::map<int, std::string> read;
        const content::TableReader cells(*course::testing::coursePackage().table("sentences"));
        for (std::size_t row = 0; row < cells.rowCount(); ++row)
            read[*cells.integer(row, "sentence")] = *cells.text(row, "text");
        return read;
    }();
    return texts.at(sentence);
}

std::string sentencePath() { return "Recordd/" + std::string(names::kSentence); }

TEST(SentenceToSay, EachOpeningQuotesTheSentenceTheMainScreenShows) {
    RecorderRun run;
    // Both halves, a lesson's first and last sentence, and the course's last.
    for (const int sentence : {1, 43, 44, 190, 191, 302, 7}) {
        SCOPED_TRACE("sentence " + std::to_string(sentence));
        run.at("txtcon").stopAt(sentence);
        run.open();
        EXPECT_EQ(run.at(sentencePath()).text(), "\u201c" + tableText(sentence) + "\u201d");
        run.ticks(100);
        EXPECT_EQ(run.at(sentencePath()).text(), "\u201c" + tableText(sentence) + "\u201d") << "it stays while open";
        run.click("Recordd/exitt2");
        for (int i = 0; i < 40 && run.frame("Recordd") != 1; ++i) run.ticks(1);
        ASSERT_EQ(run.frame("Recordd"), 1);
    }
}

TEST(SentenceToSay, AHiddenSentenceIsStillTheOneToSay) {
    RecorderRun run;
    run.at("txtcon").stopAt(120);
    run.click("s1a");
    ASSERT_FALSE(run.visible("txtcon"));
    run.open();
    EXPECT_EQ(run.at(sentencePath()).text(), "\u201c" + tableText(120) + "\u201d");
}

}  // namespace
}  // namespace recorder::testing
