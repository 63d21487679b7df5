// The lines of a lesson as role-play takes them: each sentence in order with its speaker, and
// the lesson's speakers in the order they first speak, with their names as the speaker
// picture shows them.
#pragma once

#include <string>
#include <vector>

#include "content/package.h"
#include "conversation/sentence_script.h"

namespace practice {

struct RolePlayLine {
    int sentence = 0;
    std::string track;
    std::string cue;
    std::string speaker;  // the label of the speaker picture, blanks included
};

struct RolePlayPart {
    std::string speaker;
    std::string name;  // as the conversation shows it
};

std::vector<RolePlayLine> lessonLines(const conversation::SentenceScript& script, int lesson);
std::vector<RolePlayPart> lessonParts(const content::Package& package, const std::vector<RolePlayLine>& lines);

}  // namespace practice
