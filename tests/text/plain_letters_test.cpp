// Accented Latin letters as plain ones, for the synthesiser and the recogniser; everything
// else, other scripts and broken bytes too, untouched.
#include <gtest/gtest.h>

#include "text/plain_letters.h"

namespace {

TEST(PlainLetters, AccentedLatinLettersBecomePlainAndNothingElseChanges) {
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"At the café next to the library.", "At the cafe next to the library."},
        {"Ça, naïve, Zoë, Ångström, Łódź, Œuvre, straße", "Ca, naive, Zoe, Angstrom, Lodz, OEuvre, strasse"},
        {"2 × 3 ÷ 6", "2 × 3 ÷ 6"},  // no letters: kept
        {"Привет 世界 👋 ’", "Привет 世界 👋 ’"},
        {"cut \xC3", "cut \xC3"},  // a cut sequence stays as it was
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::plainLetters(c.text), c.plain) << c.text;
}

}  // namespace
