// Editing a focused text field by whole UTF-8 characters.
#include <gtest/gtest.h>

#include "input/text_entry.h"

namespace input {
namespace {

TEST(TextEntry, EditsAtTheCaretByWholeCharacters) {
    struct Case {
        const char* name;
        std::string text;
        // Carets are byte offsets, not character counts: after the four letters of "caf\xc3\xa9"
        // the caret is 5, since the last letter takes two bytes.
        std::size_t caret;
        std::vector<EditKey> keys;
        std::string typed;
        std::string expectedText;
        std::size_t expectedCaret;
    };
    using K = EditKey;
    // Keys come before typing in each row. In the Left row the caret goes from 3 back over two
    // bytes to 1, and "b" then lands there and moves it to 2.
    const Case cases[] = {
        {"typing at the end", "ab", 2, {}, "c", "abc", 3},
        {"typing after home", "ab", 2, {K::Home}, "x", "xab", 1},
        {"backspace removes a two-byte letter", "caf\xc3\xa9", 5, {K::Backspace}, "", "caf", 3},
        {"delete before a three-byte letter", "\xe2\x82\xac" "1", 0, {K::Delete}, "", "1", 0},
        {"left steps over a whole letter", "a\xc3\xa9", 3, {K::Left}, "b", "ab\xc3\xa9", 2},
        {"right then end", "ab", 0, {K::Right, K::End}, "!", "ab!", 3},
        {"backspace at the start does nothing", "ab", 0, {K::Backspace}, "", "ab", 0},
        {"delete at the end does nothing", "ab", 2, {K::Delete}, "", "ab", 2},
        {"a caret past the end is brought back", "ab", 9, {K::Backspace}, "", "a", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextEntry entry{k.text, k.caret};
        for (const EditKey key : k.keys) entry.press(key);
        // Rows with nothing to type skip insert, so their result comes from the key presses alone.
        if (!k.typed.empty()) entry.insert(k.typed);
        EXPECT_EQ(entry.text, k.expectedText);
        EXPECT_EQ(entry.caret, k.expectedCaret);
    }
}

// The limit counts characters while the caret counts bytes. In the several-byte row, one letter
// leaves room for four of the five pasted, so the caret ends at 2 + 4 * 3 = 14.
TEST(TextEntry, TypingStopsAtTheLimitWhereverTheCaretStands) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t caret;
        std::string typed;
        std::string expectedText;
        std::size_t expectedCaret;
    };
    // A limit of five characters.
    const Case cases[] = {
        {"what fits goes in whole", "ab", 2, "cde", "abcde", 5},
        {"a paste is cut at the limit", "ab", 2, "cdefgh", "abcde", 5},
        {"cut in the middle keeps the text after the caret", "ab", 1, "xyzw", "axyzb", 4},
        {"a full field takes nothing", "abcde", 5, "f", "abcde", 5},
        {"letters of several bytes count once", "\xc3\xa9", 2, "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac",
         "\xc3\xa9\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 14},
        {"a text already over the limit takes nothing", "abcdefg", 7, "h", "abcdefg", 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The third value is the limit. It holds back insert but does not trim the starting text:
        // seven characters stay seven.
        TextEntry entry{k.text, k.caret, 5};
        entry.insert(k.typed);
        EXPECT_EQ(entry.text, k.expectedText);
        // After a cut paste the caret stands behind what went in: "xyz" at 1 gives 4, before the
        // kept "b".
        EXPECT_EQ(entry.caret, k.expectedCaret);
    }
}

}  // namespace
}  // namespace input
