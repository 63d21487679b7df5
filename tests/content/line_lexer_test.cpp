// The word rules of scene lines: quotes, escapes, attributes, comments and colour words.
#include "content/line_lexer.h"

#include <gtest/gtest.h>

namespace {

using content::lexLine;

// Words shown as `text`, `"quoted"` or `key=value`, joined by '|'.
std::string shown(const content::LexedLine& line) {
    std::string text;
    for (const content::Word& word : line.words) {
        // An empty `text` means no word has been shown yet. This holds even after an empty quoted
        // word, since that one is shown as two quote marks.
        if (!text.empty()) text += "|";
        if (word.isAttribute()) text += word.key + "=";
        // Quotes and backslashes inside a word are shown as they are, without escapes, so the
        // expected strings hold the text after the lexer has resolved it.
        text += word.quoted ? "\"" + word.text + "\"" : word.text;
    }
    return text;
}

TEST(LineLexer, SplitsWordsQuotesAndAttributes) {
    struct Case {
        const char* line;
        const char* words;
    };
    // The `#` rows fix where a comment starts. `#ff0000` and `#ff000080`, with 6 and 8 digits, are
    // colour words, while `#ff00` has 4 and so begins a comment that drops the rest of the line.
    // Inside quotes a `#` is plain text. A carriage return at the end of a line counts as a blank.
    const Case cases[] = {
        {"", ""},
        {"   \t  ", ""},
        {"label 12 \"l1John \"", "label|12|\"l1John \""},
        {"  child  txt  talk\tframes=1-20\r", "child|txt|talk|frames=1-20"},
        {"style font=\"DejaVu Sans\" bold", "style|font=\"DejaVu Sans\"|bold"},
        {"string \"say \\\"hi\\\" \\\\ bye\"", "string|\"say \"hi\" \\ bye\""},
        {"label 3 \"a # b\"  # a comment", "label|3|\"a # b\""},
        {"# a whole-line comment", ""},
        {"#comment right after the mark", ""},
        {"rect 0 0 1 1 fill=#ff0000 # red", "rect|0|0|1|1|fill=#ff0000"},
        {"background #ff000080", "background|#ff000080"},
        {"background #ff00 is a comment", "background"},
        {"key 5 x=-3.5 y=2", "key|5|x=-3.5|y=2"},
        {"path \"M 0 0 L 1 1\" stroke=#000000", "path|\"M 0 0 L 1 1\"|stroke=#000000"},
        {"file a=b.png", "file|a=b.png"},
        {"word =x 2=y", "word|=x|2=y"},
        {"string \"\"", "string|\"\""},
        {"sound 1-9 narration:a.wav", "sound|1-9|narration:a.wav"},
    };
    for (const Case& c : cases) {
        content::LexedLine line = lexLine(c.line);
        // Checked apart from the words, so a line that gives the right words along with an error
        // still fails.
        EXPECT_EQ(line.error, "") << "line: " << c.line;
        EXPECT_EQ(shown(line), c.words) << "line: " << c.line;
    }
}

TEST(LineLexer, RefusesMalformedQuotes) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Columns count from 1. In `label 2 "open` the quote is the ninth character, hence column 9.
    // An unclosed string is reported where it opens, stray text or a stray quote where it stands.
    // A backslash at the end of the line escapes nothing, so that string is simply unterminated.
    const Case cases[] = {
        {"label 2 \"open", "unterminated quoted string (opened at column 9)"},
        {"label 2 \"ends in a backslash\\", "unterminated quoted string (opened at column 9)"},
        {"string \"a\\n\"", "unknown escape \\n in a quoted string"},
        {"string \"a\"b", "text right after a closing quote (column 11)"},
        {"string ab\"c\"", "a quote inside a word (column 10)"},
        {"style font=\"DejaVu", "unterminated quoted string (opened at column 12)"},
    };
    for (const Case& c : cases) {
        // Only the error is compared; what words a refused line holds is left open.
        EXPECT_EQ(lexLine(c.line).error, c.error) << "line: " << c.line;
    }
}

TEST(LineLexer, NamesTheStatementOfAnError) {
    // The first word was read before the fault, so it can name the statement.
    EXPECT_EQ(content::describeLexError(lexLine("label 2 \"open")),
              "`label`: unterminated quoted string (opened at column 9)");
    // Here the broken quote opens the line, so there is no statement to name and the message
    // stands without a prefix.
    EXPECT_EQ(content::describeLexError(lexLine("\"open")), "unterminated quoted string (opened at column 1)");
}

}  // namespace
