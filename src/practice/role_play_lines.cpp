#include "practice/role_play_lines.h"

#include <algorithm>
#include <cctype>

#include "practice/names.h"

namespace practice {

namespace {

// The name on the speaker's picture; failing that, the label without its lesson ("l1susan":
// "susan") and blanks.
std::string shownName(const content::Package& package, const std::string& speaker) {
    std::string bare;
    for (const char c : speaker)
        if (c != ' ') bare += c;
    if (const stage::Symbol* name = package.symbol(std::string(names::kSpeakerNamePrefix) + bare);
        name && name->kind == stage::SymbolKind::Text && !name->text.text.empty())
        return name->text.text;
    std::size_t from = 0;
    if (from < bare.size() && bare[from] == 'l') ++from;
    while (from < bare.size() && std::isdigit(static_cast<unsigned char>(bare[from]))) ++from;
    return bare.substr(from);
}

}  // namespace

std::vector<RolePlayLine> lessonLines(const conversation::SentenceScript& script, int lesson) {
    std::vector<RolePlayLine> lines;
    for (const conversation::SentenceRow& row : script.rows())
        if (row.lesson == lesson) lines.push_back({row.sentence, row.track, row.cue, row.speaker});
    return lines;
}

std::vector<RolePlayPart> lessonParts(const content::Package& package, const std::vector<RolePlayLine>& lines) {
    std::vector<RolePlayPart> parts;
    for (const RolePlayLine& line : lines) {
        const bool known = std::any_of(parts.begin(), parts.end(),
                                       [&](const RolePlayPart& part) { return part.speaker == line.speaker; });
        if (!known) parts.push_back({line.speaker, shownName(package, line.speaker)});
    }
    return parts;
}

}  // namespace practice
