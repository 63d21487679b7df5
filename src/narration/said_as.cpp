/*
 * Replaces words in a text with the spellings the package's table gives for them. `readSaidAs`
 * fills the map with lower-case keys and values, and `sayable` relies on that: it looks words up
 * in lower case and puts back a leading capital itself. Rows that break the rules are reported and
 * left out, so the map never holds an empty word or spelling.
 */
#include "narration/said_as.h"

#include <algorithm>
#include <cctype>

#include "narration/table_cells.h"
#include "text/plain_letters.h"

namespace narration {

namespace {

// The parameter is unsigned because `isalpha` is undefined for a negative `char`, which bytes
// above 127 can be.
bool letter(unsigned char c) { return std::isalpha(c) != 0; }

std::string lower(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The test for emptiness is needed because `all_of` is true of an empty range.
bool lettersOnly(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return letter(c); });
}

}  // namespace

SaidAs readSaidAs(const content::Package& package) {
    SaidAs out;
    const content::Table* table = package.table(kSaidAsTable);
    if (!table) return out;
    const TableCells cells(*table, {"word", "said"}, out.problems);
    if (!cells.ok()) return out;
    for (std::size_t row = 0; row < cells.rows(); ++row) {
        const std::string& word = cells.text(row, "word");
        const std::string& said = cells.text(row, "said");
        if (!lettersOnly(word) || !lettersOnly(said)) {
            cells.report(row, "word and said must each be one word of the letters a to z");
            continue;
        }
        // `emplace` leaves an existing key alone, so the first row stands. "Read" and "read" count
        // as the same word, since the key is lower-cased first.
        if (!out.spellings.emplace(lower(word), lower(said)).second)
            cells.report(row, "word \"" + word + "\" is given twice");
    }
    return out;
}

std::string sayable(const std::string& text, const SaidAs& saidAs) {
    // Done before the split into words, so that an accented letter does not break a word in two.
    // It also applies when there are no respellings.
    const std::string plain = text::plainLetters(text);
    if (saidAs.spellings.empty()) return plain;
    std::string out;
    for (std::size_t i = 0; i < plain.size();) {
        if (!letter(static_cast<unsigned char>(plain[i]))) {
            out += plain[i++];
            continue;
        }
        // `i` stands on a letter, so the run holds at least one character: `word.front()` is valid
        // and the loop moves forward.
        std::size_t end = i;
        while (end < plain.size() && letter(static_cast<unsigned char>(plain[end]))) ++end;
        const std::string word = plain.substr(i, end - i);
        // A word joined to another by an apostrophe ("read's") is left as written.
        const bool joined = (i > 0 && plain[i - 1] == '\'') || (end < plain.size() && plain[end] == '\'');
        const auto found = joined ? saidAs.spellings.end() : saidAs.spellings.find(lower(word));
        if (found == saidAs.spellings.end()) {
            out += word;
        } else {
            // A copy, so that the capital does not alter the table. With "read" given as "reed",
            // "Read" becomes "Reed", and "READ" also becomes "Reed", as only the first letter's
            // case is carried over.
            std::string said = found->second;
            if (std::isupper(static_cast<unsigned char>(word.front())))
                said.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(said.front())));
            out += said;
        }
        i = end;
    }
    return out;
}

}  // namespace narration
