// A word the recogniser's dictionary lacks, as the course says it, and whether the recogniser
// can take it: the package check and the recogniser judge a pronunciation by the same rule.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace speech {

struct Pronunciation {
    std::string word;    // dictionary spelling
    std::string phones;  // the model's phones, blank-separated
};

// The phones of the US English model (ARPAbet without stress marks); its silence and noise
// phones are no part of a word.
inline constexpr std::array<std::string_view, 39> kModelPhones = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B", "CH", "D", "DH", "EH", "ER", "EY", "F", "G", "HH", "IH", "IY", "JH", "K",
    "L",  "M",  "N",  "NG", "OW", "OY", "P", "R",  "S", "SH", "T",  "TH", "UH", "UW", "V", "W", "Y",  "Z",  "ZH"};

// What keeps the recogniser from taking `word` ("" when nothing does): phones that are none or
// not all the model's, or a word not spelt as the dictionary spells words (lower case, plain
// letters, apostrophes kept), which no sentence's word would ever be looked up as.
std::string pronunciationProblem(const Pronunciation& word);

}  // namespace speech
