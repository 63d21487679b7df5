// Where UTF-8 sequences end, and text made safe to show or to answer in JSON.
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

// A `firstLength` of 0 means no well-formed sequence starts at byte 0. `shown` and `wellFormed`
// expect the same replacements for bad bytes and part only on control characters: `shown` spells
// them out as \x00 or \x1B but keeps the tab, while `wellFormed` leaves them alone.
TEST(Utf8, SequencesAndWhatIsShownOfThem) {
    struct Case {
        const char* name;
        std::string raw;
        std::size_t firstLength;
        std::string shown, wellFormed;
    };
    // Expected once for each bad byte, not once for each bad sequence: the cut E2 82 gives two, F4
    // 90 80 80 gives four.
    const std::string bad = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"ascii", "ab", 1, "ab", "ab"},
        {"two bytes", "\xC3\xA9", 2, "\xC3\xA9", "\xC3\xA9"},
        {"three bytes", "\xE2\x82\xAC", 3, "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x91\x8B", 4, "\xF0\x9F\x91\x8B", "\xF0\x9F\x91\x8B"},
        {"a stray continuation byte", "\x80z", 0, bad + "z", bad + "z"},
        {"a cut sequence", "\xE2\x82", 0, bad + bad, bad + bad},
        {"an overlong slash", "\xC0\xAF", 0, bad + bad, bad + bad},
        {"a surrogate", "\xED\xA0\x80", 0, bad + bad + bad, bad + bad + bad},
        {"past the last code point", "\xF4\x90\x80\x80", 0, bad + bad + bad + bad, bad + bad + bad + bad},
        {"control characters", std::string("a\0b\x1B\t", 5), 1, "a\\x00b\\x1B\t", std::string("a\0b\x1B\t", 5)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(text::sequenceLength(k.raw, 0), k.firstLength);
        EXPECT_EQ(text::shown(k.raw), k.shown);
        EXPECT_EQ(text::wellFormed(k.raw), k.wellFormed);
    }
}

TEST(Utf8, AnExcerptOfALongTextIsCutAtACharacterAndSaysHowLongItWas) {
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* name;
        std::string raw;
        std::string excerpt;
    };
    // The limit of 10 counts raw bytes, before replacement or escaping. "abcdefgh" and the euro
    // make 11 bytes; a cut at 10 would fall inside the euro's three, so it moves back to 8. In the
    // last case FF and nine y's are kept, though the replacement makes them 12 bytes long.
    const Case cases[] = {
        {"short, kept whole", "a\x01" "b", "a\\x01b"},
        {"exactly the most", std::string(10, 'x'), std::string(10, 'x')},
        {"cut", std::string(11, 'x'), std::string(10, 'x') + "... (11 bytes)"},
        {"cut before a character that would cross the cut", "abcdefgh" + euro, "abcdefgh... (11 bytes)"},
        {"bad bytes replaced in what is kept", "\xFF" + std::string(20, 'y'), "\xEF\xBF\xBDyyyyyyyyy... (21 bytes)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(text::shownExcerpt(k.raw, 10), k.excerpt);
    }
    // The length of the excerpt must not grow with the input: 50 MiB still gives ten characters
    // and the note of the size.
    EXPECT_LT(text::shownExcerpt(std::string(50u << 20, 'z')).size(), 300u);
}

}  // namespace
