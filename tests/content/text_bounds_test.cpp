// Texts the course draws: any script, blanks and lines, up to the bounds that keep text
// layout quick; a word or a text past them, or bytes that are not UTF-8, are refused where
// they are written, a text box's string at its line and a table's cell at its row and column.
#include "content/text_bounds.h"

#include <gtest/gtest.h>

#include "temp_package.h"

namespace {

using content_test::loadProblems;
using content_test::TempFolder;

TEST(TextBounds, NamesWhatIsWrongWithAText) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    const std::string longest(content::kLongestWord, 'a');
    const Case cases[] = {
        {"empty", "", ""},
        {"any script", "Привет, 世界! مرحبا 👋", ""},
        {"a word as long as may be", longest + " " + longest, ""},
        {"a word too long", "see " + longest + "b", "the text has a word of 81 characters; a word may have at most 80"},
        {"long words of wide characters count characters", std::string(80, ' ') + [] {
             std::string word;
             for (int i = 0; i < 80; ++i) word += "é";
             return word;
         }(), ""},
        {"a text too long", [] {
             std::string text;
             for (int i = 0; i < 401; ++i) text += "word ";
             return text;
         }(), "the text has 2005 characters; a text may hold at most 2000"},
        {"a stray byte", "caf\xe9", "the text is not valid UTF-8 at byte 4"},
        {"a cut sequence", "ok \xe2\x82", "the text is not valid UTF-8 at byte 4"},
        {"an overlong slash", "\xc0\xaf", "the text is not valid UTF-8 at byte 1"},
        {"a surrogate", "\xed\xa0\x80", "the text is not valid UTF-8 at byte 1"},
    };
    for (const Case& k : cases) EXPECT_EQ(content::textProblem(k.text), k.problem) << k.name;
}

TEST(TextBounds, RefusesTheTextWhereItIsWritten) {
    TempFolder folder;
    const std::string word(200, 'x');
    folder.write("package.course", "course-package 1.0\ntable lines tables/lines.tsv\ninclude scene/root.scene\n");
    folder.write("tables/lines.tsv", "line\nHello there.\n" + word + "\nGoodbye.\n");
    folder.write("scene/root.scene",
                 "symbol root clip frames=3\n  texts line lines line\n  child field box\nend\n"
                 "symbol box text\n  string \"" + word + "\"\nend\n");
    EXPECT_EQ(loadProblems(folder.path()),
              (std::vector<std::string>{
                  "tables/lines.tsv:3: line: the text has a word of 200 characters; a word may have at most 80",
                  "scene/root.scene:6: the text has a word of 200 characters; a word may have at most 80",
              }));
}

}  // namespace
