// Text laid out in its box: wrapping, alignment, bold, any Unicode text, the input field's
// background and the caret of the focused field.
#include <gtest/gtest.h>

#include "scene.h"

namespace render::testing {
namespace {

// Most tests make a TextDef with textBox, put it on a launched stage through TextScene, and count
// inked pixels in chosen rectangles, so they do not depend on exact glyph shapes. Ink is a pixel
// whose channels add up to more than 60, which passes over the faintest antialiasing. The Caret
// tests instead keep one Renderer and one Image across draws, since focus and the caret are the
// renderer's state, and find the caret by comparing columns drawn with and without focus.
bool inked(const stage::Rgba& c) { return c.r + c.g + c.b > 60; }

const char* const kLongText =
    "The quick brown fox jumps over the lazy dog, again and again, until the text runs far "
    "beyond the bottom of its little box and keeps going for many more lines.";

stage::TextDef textBox(const std::string& text, double x, double y, double w, double h, double size = 14) {
    stage::TextDef def;
    def.text = text;
    def.x = x;
    def.y = y;
    def.w = w;
    def.h = h;
    def.size = size;
    def.color = kWhite;
    return def;
}

// A stage of 200x100 holding one text clip "field", drawn white on black.
struct TextScene {
    // The clip is placed before the launch and under the name "field", by which tests later reach
    // it to change its text.
    explicit TextScene(const stage::TextDef& def) {
        Scene::place(scene.root(), "field", scene.text("field", def));
        scene.launch();
    }
    // Scene::draw makes a new image and renderer each time, so a change of text between two calls
    // shows without relying on redrawing of the changed parts.
    Image draw() { return scene.draw({.background = kBlack}); }
    Scene scene;
};

TEST(Text, WrapsInsideItsBoxAndNeverDrawsOutsideIt) {
    TextScene text(textBox(kLongText, 20, 20, 100, 40));
    const Image image = text.draw();
    const int inside = image.count(20, 20, 100, 40, inked);
    // Any light at all counts here, not just ink: a faint edge pixel outside the box would make
    // this total larger than the box's own count.
    const int all = image.count(0, 0, 200, 100, [](const stage::Rgba& c) { return c.r + c.g + c.b > 0; });
    EXPECT_GT(inside, 200);
    EXPECT_GT(image.count(20, 45, 100, 15, inked), 20) << "later lines fill the lower part of the box";
    EXPECT_EQ(all, image.count(20, 20, 100, 40, [](const stage::Rgba& c) { return c.r + c.g + c.b > 0; }))
        << "no pixel outside the box";
}

TEST(Text, StaysOnOneLineWithoutWrapping) {
    stage::TextDef def = textBox(kLongText, 0, 0, 200, 100);
    def.wrap = false;
    TextScene text(def);
    const Image image = text.draw();
    // At size 14 one line fits in the top 20 rows, and the long text runs on past the right edge.
    // Ink from row 25 down would mean a second line.
    EXPECT_GT(image.count(0, 0, 200, 20, inked), 200);
    EXPECT_EQ(image.count(0, 25, 200, 75, inked), 0);
}

struct AlignCase {
    stage::TextAlign align;
    bool wrap;
    int inkFrom, inkTo;  // the columns the short text stays within
};

TEST(Text, AlignsInsideItsBoxWithOrWithoutWrapping) {
    const AlignCase cases[] = {
        {stage::TextAlign::Left, true, 0, 60},     {stage::TextAlign::Left, false, 0, 60},
        {stage::TextAlign::Center, true, 70, 130}, {stage::TextAlign::Center, false, 70, 130},
        {stage::TextAlign::Right, true, 140, 200}, {stage::TextAlign::Right, false, 140, 200},
    };
    for (const AlignCase& c : cases) {
        stage::TextDef def = textBox("Hi", 0, 0, 200, 40, 20);
        def.align = c.align;
        def.wrap = c.wrap;
        TextScene text(def);
        const Image image = text.draw();
        // Ink over the whole stage equal to ink within the expected columns means none lies
        // elsewhere. Centred text, for instance, must stay within 30 columns of the middle at 100.
        const int total = image.count(0, 0, 200, 100, inked);
        EXPECT_GT(total, 20) << "align " << int(c.align) << " wrap " << c.wrap;
        EXPECT_EQ(image.count(c.inkFrom, 0, c.inkTo - c.inkFrom, 100, inked), total)
            << "align " << int(c.align) << " wrap " << c.wrap;
    }
}

TEST(Text, BoldTextCarriesMoreInk) {
    stage::TextDef def = textBox("Hello, my name is Susan.", 0, 0, 200, 40, 16);
    const int regular = TextScene(def).draw().count(0, 0, 200, 100, inked);
    def.bold = true;
    const int bold = TextScene(def).draw().count(0, 0, 200, 100, inked);
    // Bold must exceed regular by more than a tenth: 1000 inked pixels would ask for more than
    // 1100.
    EXPECT_GT(bold, regular * 11 / 10);
}

TEST(Text, DrawsAnyUnicodeTextAndTheLiveTextOfTheField) {
    TextScene text(textBox("Привет, Ёжик! Ça va? Straße", 0, 0, 200, 60, 16));
    EXPECT_GT(text.draw().count(0, 0, 200, 60, inked), 100);
    // The definition still holds the first text, so an empty drawing shows that the clip's live
    // text is what gets drawn.
    text.scene.at("field").setText("");
    EXPECT_EQ(text.draw().count(0, 0, 200, 100, inked), 0);
    // The bytes FF and FE never occur in UTF-8; the readable rest must still be drawn.
    text.scene.at("field").setText("\xff\xfe broken bytes");
    EXPECT_GT(text.draw().count(0, 0, 200, 60, inked), 50);
}

TEST(Text, FillsTheBackgroundOfAnInputField) {
    stage::TextDef def = textBox("", 20, 20, 100, 30);
    def.input = true;
    def.background = solid(kBlue);
    TextScene text(def);
    const Image image = text.draw();
    // The field has no text, so the colour at the middle of its box comes from the background, and
    // the point left of the box shows that the fill stops there.
    EXPECT_TRUE(near(image.at(70, 35), kBlue));
    EXPECT_TRUE(near(image.at(10, 35), kBlack));
}

class Caret : public ::testing::Test {
protected:
    Caret() : text_(field()), image_(200, 100), renderer_(200, 100, {.background = kBlack}) {}

    static stage::TextDef field() {
        stage::TextDef def = textBox("ab", 20, 20, 150, 30, 20);
        def.input = true;
        return def;
    }
    stage::ClipId id() { return text_.scene.at("field").id(); }
    // The columns of the box where some row is inked.
    std::vector<int> inkedColumns() {
        // The same renderer draws over the same image each time, so a caret that was not erased
        // after a change of focus would still be counted as ink.
        renderer_.draw(text_.scene.stage(), image_.surface(), 200, 100);
        std::vector<int> columns;
        for (int x = 0; x < 200; ++x)
            if (image_.count(x, 0, 1, 100, inked) > 0) columns.push_back(x);
        return columns;
    }
    // Columns inked with the caret shown that are not inked without it.
    std::vector<int> caretColumns(std::size_t caret) {
        // The drawing without focus has to come first, as the baseline. If it inks columns 25 to
        // 40 and focus adds 20 and 21, those two are returned; a caret column that shares ink with
        // a letter is left out.
        renderer_.setFocus(std::nullopt);
        const std::vector<int> plain = inkedColumns();
        renderer_.setFocus(id(), caret);
        std::vector<int> withCaret = inkedColumns();
        std::erase_if(withCaret, [&](int x) { return std::find(plain.begin(), plain.end(), x) != plain.end(); });
        return withCaret;
    }

    TextScene text_;
    Image image_;
    Renderer renderer_;
};

TEST_F(Caret, StandsAtItsIndexWhileTheFieldHasFocus) {
    const std::vector<int> atStart = caretColumns(0);
    ASSERT_FALSE(atStart.empty());
    // The box starts at 20, so a caret at index 0 shows within its first columns; after both
    // letters it must be beyond 35.
    EXPECT_LE(atStart.front(), 22);
    const std::vector<int> atEnd = caretColumns(2);
    ASSERT_FALSE(atEnd.empty());
    EXPECT_GT(atEnd.front(), 35);
    EXPECT_EQ(caretColumns(99), atEnd) << "an index past the end stands at the end";
}

TEST_F(Caret, DisappearsWhenHiddenOrWhenAnotherFieldHasFocus) {
    // Shows that the caret can be seen at all, without which the comparisons below would prove
    // nothing.
    ASSERT_FALSE(caretColumns(2).empty());
    renderer_.setCaretShown(false);
    // The field still has focus here, so matching the unfocused drawing means that hiding alone
    // removed the caret.
    const std::vector<int> hidden = inkedColumns();
    renderer_.setFocus(std::nullopt);
    EXPECT_EQ(inkedColumns(), hidden);
    renderer_.setCaretShown(true);
    // The caret is shown again but the focus names another clip, so only the focus can keep it
    // away.
    renderer_.setFocus(stage::ClipId{12345, 1}, 0);
    EXPECT_EQ(inkedColumns(), hidden);
}

}  // namespace
}  // namespace render::testing
