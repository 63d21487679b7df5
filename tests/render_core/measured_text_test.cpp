// The breaking over a platform's measures, on the recording device's plain measure (every
// character 10 units wide at size 20, lines 20 high): where lines end, how they are aligned,
// and what the caret and index queries answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/line_breaks.h"
#include "render/measured_text.h"
#include "render/recording_painter.h"

namespace render::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text, double width, bool wrap = true) {
    PlainMeasure measure;
    MeasuredTextEngine engine(measure);
    stage::TextDef def;
    def.w = width;
    def.wrap = wrap;
    def.size = 20;
    const auto layout = engine.layOut(def, text);
    std::vector<std::string> out;
    for (const TextLine& line : layout->lines()) out.push_back(layout->text().substr(line.begin, line.length));
    return out;
}

struct BreakCase {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
};

TEST(MeasuredText, BreaksLinesWhereTheyFitAndNowhereElse) {
    const BreakCase cases[] = {
        {"fits whole", "Hello world", 110, {"Hello world"}},
        {"at the space", "Hello world", 100, {"Hello ", "world"}},
        {"the space may pass the width", "abcd efgh", 40, {"abcd ", "efgh"}},
        {"several words a line", "aa bb cc dd ee", 70, {"aa bb ", "cc dd ", "ee"}},
        {"a word too long for a line is cut", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"after a short word first", "a bcdefgh", 40, {"a ", "bcde", "fgh"}},
        {"narrower than a character", "ab", 5, {"a", "b"}},
        {"after a hyphen", "well-known fact", 60, {"well-", "known ", "fact"}},
        {"never before punctuation", "ab cd !", 50, {"ab ", "cd !"}},
        {"paragraphs", "one\ntwo", 1000, {"one", "two"}},
        {"an empty paragraph", "one\n\ntwo", 1000, {"one", "", "two"}},
        {"nothing", "", 100, {""}},
        {"characters, not bytes", "café café", 50, {"café ", "café"}},
    };
    for (const BreakCase& c : cases) EXPECT_EQ(linesOf(c.text, c.width), c.lines) << c.name;
    EXPECT_EQ(linesOf("Hello world", 10, false), (std::vector<std::string>{"Hello world"})) << "unwrapped";
}

TEST(MeasuredText, AlignsEachLineByItsWordsAlone) {
    PlainMeasure measure;
    MeasuredTextEngine engine(measure);
    stage::TextDef def;
    def.size = 20;
    def.w = 50;
    def.align = stage::TextAlign::Center;
    const auto centred = engine.layOut(def, "abcd efg");
    ASSERT_EQ(centred->lines().size(), 2u);
    EXPECT_DOUBLE_EQ(centred->lines()[0].logical.x, 5) << "\"abcd \" is 40 wide without its space";
    EXPECT_DOUBLE_EQ(centred->lines()[1].logical.x, 10);
    EXPECT_DOUBLE_EQ(centred->lines()[1].logical.y, 20);
    EXPECT_DOUBLE_EQ(centred->lines()[1].baseline, 36);
    def.align = stage::TextAlign::Right;
    EXPECT_DOUBLE_EQ(engine.layOut(def, "abcd efg")->lines()[1].logical.x, 20);
}

TEST(MeasuredText, PutsTheCaretAndFindsTheCharacterUnderAPoint) {
    PlainMeasure measure;
    MeasuredTextEngine engine(measure);
    stage::TextDef def;
    def.size = 20;
    def.w = 50;
    const auto layout = engine.layOut(def, "abcd éfg");  // "é" is bytes 5 and 6
    const TextBox third = layout->caret(2);
    EXPECT_DOUBLE_EQ(third.x, 20);
    EXPECT_DOUBLE_EQ(third.y, 0);
    EXPECT_DOUBLE_EQ(third.h, 20);
    const TextBox broken = layout->caret(5);
    EXPECT_DOUBLE_EQ(broken.x, 0) << "the byte a line starts with stands at that line's start";
    EXPECT_DOUBLE_EQ(broken.y, 20);
    EXPECT_DOUBLE_EQ(layout->caret(7).x, 10) << "after \"é\"";
    EXPECT_DOUBLE_EQ(layout->caret(99).x, 30) << "past the end: at the end";

    EXPECT_EQ(layout->indexAt(25, 5), 2u);
    EXPECT_EQ(layout->indexAt(5, 25), 5u) << "the start of \"é\", not its second byte";
    EXPECT_EQ(layout->indexAt(12, 25), 7u);
    EXPECT_FALSE(layout->indexAt(-1, 5)) << "left of the line";
    EXPECT_FALSE(layout->indexAt(35, 25)) << "right of a short line";
    EXPECT_FALSE(layout->indexAt(5, 45)) << "below the lines";
}

TEST(MeasuredText, ShowsMalformedBytesAsReplacementCharacters) {
    EXPECT_EQ(linesOf("a\xFF" "b", 1000), (std::vector<std::string>{"a\xEF\xBF\xBD" "b"}));
}

struct OpportunityCase {
    std::string text;
    std::vector<std::size_t> breaks;
};

TEST(LineBreaks, FindsWhereALineMayStart) {
    const OpportunityCase cases[] = {
        {"Hello world", {6}},
        {"Hi, Susan.", {4}},
        {"Wait !", {}},
        {"well-known", {5}},
        {"5-3", {}},
        {"and/or", {4}},
        {"(see this)", {5}},
        {"don't", {}},
        {"\"Hello,\" she said", {9, 13}},
        {"café au lait", {6, 9}},
        {"a \xE2\x80\x94 b", {2, 6}},
        {"3.5 kg", {4}},
        {"  lead", {2}},
    };
    for (const OpportunityCase& c : cases) EXPECT_EQ(breakOpportunities(c.text), c.breaks) << c.text;
}

TEST(LineBreaks, SplitsParagraphsAtEveryKindOfLineEnd) {
    const std::vector<Paragraph> parts = paragraphsOf("a\nb\r\nc\rd\xE2\x80\xA9" "e");
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Paragraph& p : parts) spans.emplace_back(p.begin, p.end);
    EXPECT_EQ(spans, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {2, 3}, {5, 6}, {7, 8}, {11, 12}}));
}

}  // namespace
}  // namespace render::testing
