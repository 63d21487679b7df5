// How the synthesiser is to say a word it would say wrongly, from the package's `said-as`
// table (word, said): flite takes "read" for the past tense and "live" for the adjective
// where this course means the present of the verbs, so it is given "reed" and "liv". The
// texts shown stay as written; only what the synthesiser reads changes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package.h"

namespace narration {

inline constexpr const char* kSaidAsTable = "said-as";

struct SaidAs {
    std::map<std::string, std::string> spellings;  // a word in lower case, as it is to be said
    std::vector<content::Problem> problems;
};

// The table's respellings; none when the package has no such table.
SaidAs readSaidAs(const content::Package& package);

// `text` as the synthesiser is to read it: accented letters as plain ones, and each whole
// word of the table (in any case) respelt, keeping a capital first letter.
std::string sayable(const std::string& text, const SaidAs& saidAs);

}  // namespace narration
