#include "speech/grammar.h"

#include <set>

namespace speech {

std::string wordLoopGrammar(const std::vector<std::string>& words) {
    std::string rule;
    std::set<std::string, std::less<>> seen;
    for (const std::string& word : words) {
        if (word.empty() || !seen.insert(word).second) continue;
        rule += (rule.empty() ? "" : " | ") + word;
    }
    return "#JSGF V1.0;\ngrammar take;\npublic <take> = ( " + rule + " )* ;\n";
}

}  // namespace speech
