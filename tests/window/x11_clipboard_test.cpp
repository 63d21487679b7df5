// Where a paste cut to a number of bytes ends: never inside a character, which would put a
// broken byte sequence into the field.
#include <gtest/gtest.h>

#include <string>

#include "x11_clipboard.h"

namespace window {
namespace {

TEST(WholeCharactersWithin, CutsBeforeACharacterTheLimitWouldSplit) {
    struct Case {
        std::string text;
        std::size_t mostBytes;
        std::size_t kept;
    };
    const Case cases[] = {
        {"abc", 10, 3},                        // shorter than the limit: all of it
        {"abc", 3, 3},                         // exactly the limit
        {"abcdef", 4, 4},                      // plain letters cut at the limit
        {"ab\xC3\xA9z", 3, 2},                 // the limit falls inside "é": cut before it
        {"ab\xC3\xA9z", 4, 4},                 // the limit falls just after "é"
        {"a\xF0\x9F\x98\x80" "b", 2, 1},       // inside a four-byte character, at each of its bytes
        {"a\xF0\x9F\x98\x80" "b", 3, 1},
        {"a\xF0\x9F\x98\x80" "b", 4, 1},
        {"a\xF0\x9F\x98\x80" "b", 5, 5},
        {"\xC3\xA9", 1, 0},                    // nothing whole fits
        {"abc", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeCharactersWithin(c.text, c.mostBytes), c.kept) << '"' << c.text << "\" within " << c.mostBytes;
}

}  // namespace
}  // namespace window
