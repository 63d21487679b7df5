// Reading the lexicon and writing its rows in each synthesiser's form.
#include "lexicon.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>

#include "content/diagnostics.h"
#include "content/package_paths.h"
#include "content/table_file.h"
#include "narration/table_cells.h"

namespace narrate {

namespace fs = std::filesystem;

namespace {

// cmudict's phone set, as RHVoice's and flite's English voices and the recogniser share it.
const std::set<std::string>& knownPhones() {
    // Names stand without stress digits; parsePhones strips the digit before it looks a phone up
    // here.
    static const std::set<std::string> phones = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                                 "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                                 "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                                 "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
    return phones;
}

// The first letter is enough because no consonant in knownPhones begins with A, E, I, O or U. The
// phone must not be empty, which holds once it has been found in that set.
bool vowel(const std::string& phone) { return std::string("AEIOU").find(phone.front()) != std::string::npos; }

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters with at most one apostrophe, inside the word.
bool wordShape(const std::string& word) {
    // "isn't" passes; "'tis", "rock'n'roll" and the empty string do not.
    const auto apostrophes = std::count(word.begin(), word.end(), '\'');
    if (word.empty() || apostrophes > 1 || word.front() == '\'' || word.back() == '\'') return false;
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return c == '\'' || std::isalpha(static_cast<unsigned char>(c)); });
}

// The phones, or a message saying what is wrong with them.
std::vector<std::string> parsePhones(const std::string& text, std::string& error) {
    // Stops at the first bad phone and returns nothing. The caller must pass `error` in empty and
    // test it afterwards, since success leaves it untouched.
    std::vector<std::string> phones;
    std::istringstream in(text);
    for (std::string phone; in >> phone;) {
        const bool stressed = std::isdigit(static_cast<unsigned char>(phone.back())) != 0;
        const std::string bare = stressed ? phone.substr(0, phone.size() - 1) : phone;
        // A lone digit such as "1" leaves an empty name, which is not in the set, so it is refused
        // here before vowel() would read its first letter.
        if (!knownPhones().count(bare)) {
            error = "phones: \"" + phone + "\" is not a phone (ARPAbet in capitals: Y UW1 Z)";
            return {};
        }
        // Both halves of the rule in one test: "UW" lacks its digit, "Z1" has one too many and
        // "UW3" is out of range, while "UW1" and "Z" pass.
        if (vowel(bare) != stressed || (stressed && phone.back() > '2')) {
            error = "phones: \"" + phone + "\": a vowel takes a stress digit 0, 1 or 2, a consonant none";
            return {};
        }
        phones.push_back(phone);
    }
    if (phones.empty()) error = "phones: none given";
    return phones;
}

}  // namespace

std::set<std::string> wordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be inserted when the text
    // stops on a letter.
    for (const unsigned char c : text + " ") {
        if (std::isalnum(c) || c == '\'') {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

Lexicon readLexicon(const fs::path& content) {
    Lexicon out;
    std::error_code missing;
    // With the error code given, a path that cannot be examined counts as no lexicon instead of
    // throwing.
    if (!fs::exists(content / kLexiconFile, missing)) return out;
    content::Diagnostics diagnostics;
    const content::InsidePath file = content::resolveInside(fs::canonical(content), kLexiconFile);
    const auto table = content::readTableFile("lexicon", file, diagnostics);
    // Taken before the table is tested, so that the reasons for a failed read reach the caller.
    out.problems = diagnostics.problems();
    if (!table) return out;
    const narration::TableCells cells(*table, {"word", "phones", "said", "note"}, out.problems);
    if (!cells.ok()) return out;
    std::set<std::string> seen;
    for (std::size_t row = 0; row < cells.rows(); ++row) {
        const std::string word = lower(cells.text(row, "word"));
        const std::string said = lower(cells.text(row, "said"));
        // A faulty row is reported and skipped rather than ending the read, so one run shows the
        // problems of all the rows. An empty cell fails here too.
        if (!wordShape(word) || !wordShape(said)) {
            cells.report(row, "word and said must each be one word of letters, with at most one apostrophe");
            continue;
        }
        // RHVoice's rule rewrites the letters before the apostrophe alone (rhvoiceRule).
        const std::size_t apostrophe = word.find('\'');
        // For "isn't" the ending is "'t", and "izzen't" is accepted because it ends the same way
        // with letters left in front. rhvoiceRule cuts both spellings by this one length, so it
        // depends on this check.
        const std::string ending = apostrophe == std::string::npos ? "" : word.substr(apostrophe);
        const bool endsAlike = said.size() > ending.size() &&
                               said.compare(said.size() - ending.size(), std::string::npos, ending) == 0;
        if (apostrophe != std::string::npos && !endsAlike) {
            cells.report(row,
                         "said must end as word does from its apostrophe (\"" + ending + "\"), with letters before it");
            continue;
        }
        if (apostrophe == std::string::npos && said.find('\'') != std::string::npos) {
            cells.report(row, "said has an apostrophe where word has none");
            continue;
        }
        std::string error;
        std::vector<std::string> phones = parsePhones(cells.text(row, "phones"), error);
        if (!error.empty()) {
            cells.report(row, error);
            continue;
        }
        // Comes after the other checks, so a rejected row does not make a later, correct row for
        // the same word a duplicate. Words are in lower case by now: "Use" and "use" are the same
        // word.
        if (!seen.insert(word).second) {
            cells.report(row, "word \"" + cells.text(row, "word") + "\" is given twice");
            continue;
        }
        out.entries.push_back({word, std::move(phones), said});
    }
    return out;
}

std::string fliteEntry(const LexiconEntry& entry) {
    // flite looks a word up without its apostrophes ("isnt").
    std::string out;
    std::copy_if(entry.word.begin(), entry.word.end(), std::back_inserter(out), [](char c) { return c != '\''; });
    out += " :";
    // Lowering leaves the stress digits alone: "IH1" becomes "ih1".
    for (const std::string& phone : entry.phones) out += " " + lower(phone);
    return out;
}

std::string rhvoiceRule(const LexiconEntry& entry) {
    const std::size_t apostrophe = entry.word.find('\'');
    if (apostrophe == std::string::npos) return entry.word + "=" + entry.said;
    // The tail is the apostrophe and what follows it. In "isn't" the apostrophe is at 3 of 5
    // characters, so the tail is 2, and "izzen't" loses its last 2 of 7 to give "izzen".
    const std::size_t tail = entry.word.size() - apostrophe;
    return "(" + entry.word.substr(0, apostrophe) + "=" + entry.said.substr(0, entry.said.size() - tail) + ")*";
}

// Writes the rows' rules first and gathers the words to protect in a set on the way, so a word
// that several rows' letters begin gets a single line, and the same input gives the same text.
std::string rhvoiceDictionary(const Lexicon& lexicon, const std::set<std::string>& textWords) {
    std::string out = "; Written by narrate from course/tables/lexicon.tsv: each word as RHVoice is to say it.\n";
    std::set<std::string> kept;
    for (const LexiconEntry& entry : lexicon.entries) {
        out += rhvoiceRule(entry) + "\n";
        const std::size_t apostrophe = entry.word.find('\'');
        // A rule without an apostrophe names one whole word, so it puts no other word at risk.
        if (apostrophe == std::string::npos) continue;
        const std::string head = entry.word.substr(0, apostrophe);
        for (const std::string& word : textWords) {
            // Words holding a digit or an apostrophe get no rule of their own: with "can't" in the
            // lexicon, "can" and "cannot" are kept, but "can't" itself is left to the rewriting.
            const bool plain = std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(c) != 0; });
            if (plain && word.rfind(head, 0) == 0) kept.insert(word);
        }
    }
    // A word with its own row must follow that row; a line keeping it as spelled would contradict
    // the rule written above.
    for (const LexiconEntry& entry : lexicon.entries) kept.erase(entry.word);
    for (const std::string& word : kept) out += word + "=" + word + "\n";
    return out;
}

std::string entriesUsed(const std::string& text, const Lexicon& lexicon) {
    const std::set<std::string> words = wordsOf(text);
    std::string out;
    for (const LexiconEntry& entry : lexicon.entries) {
        // An exact match works because wordsOf and readLexicon both give lower case. Rows come out
        // in the lexicon's order, whatever their order in the text.
        if (!words.count(entry.word)) continue;
        // Both synthesisers' forms go in, so a change to either the phones or the said spelling
        // changes the result.
        out += fliteEntry(entry) + "\t" + rhvoiceRule(entry) + "\n";
    }
    return out;
}

}  // namespace narrate
