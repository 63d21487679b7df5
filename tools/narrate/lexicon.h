// The narration's lexicon (course/tables/lexicon.tsv): words the synthesisers say wrongly, each
// with the sounds it is to have. One table serves both synthesisers: flite takes the phones as
// additions to its lexicon; RHVoice's letter-to-sound takes no phones, so it gets the row's
// spelling through a user dictionary of its own (the phones still say what that spelling must
// sound like, and the narration tests hold RHVoice's speech to them).
//
//   word    as the texts write it, in any case: letters with at most one apostrophe ("isn't")
//   phones  ARPAbet as cmudict writes it, a stress digit on every vowel: "Y UW1 Z"
//   said    letters RHVoice says as the phones; a word with an apostrophe keeps it and what
//           follows it ("izzen't" for "isn't")
//   note    why the row is there
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/package.h"

namespace narrate {

inline constexpr const char* kLexiconFile = "tables/lexicon.tsv";

struct LexiconEntry {
    std::string word;  // lower case
    std::vector<std::string> phones;
    std::string said;  // lower case
};

struct Lexicon {
    std::vector<LexiconEntry> entries;
    std::vector<content::Problem> problems;
};

// The lexicon of the course in `content`; empty, with no problem, when the course has none.
Lexicon readLexicon(const std::filesystem::path& content);

// The row as flite's lexicon takes it, which looks words up without their apostrophes:
// "isnt : ih1 z ah0 n t".
std::string fliteEntry(const LexiconEntry& entry);
// The row as a rule of RHVoice's user dictionary: "use=yooz"; for a word with an apostrophe,
// which a rule cannot spell, the letters before it rewritten in any word they begin:
// "(isn=izzen)*".
std::string rhvoiceRule(const LexiconEntry& entry);

// RHVoice's user dictionary for the lexicon: each row's rule, and, since a rule for a word with
// an apostrophe rewrites every word its letters begin, a rule keeping each other word of
// `textWords` (the narrated texts' words, in lower case) that begins with them as it is ("can=can",
// "cannot=cannot" beside "(can=kaen)*" for "can't").
std::string rhvoiceDictionary(const Lexicon& lexicon, const std::set<std::string>& textWords);

// The words of a text as the course finds them (runs of letters, digits and apostrophes), in
// lower case.
std::set<std::string> wordsOf(const std::string& text);

// The rows whose word is a word of `text` (any case), one a line: what a segment's sound takes
// from the lexicon, so that a change to a row rebuilds the segments with its word and no others.
std::string entriesUsed(const std::string& text, const Lexicon& lexicon);

}  // namespace narrate
