/*
 * Builds the conversation's lines from two content tables and works out which of them are listed
 * and shown. The sentences are read first, because the narration pass only adds to lines that
 * already exist. Both maps are filled together under the sentence number, so soFar() can look up
 * the lesson of each line it meets, and the map's order is the order of the list.
 */
#include "transcript/lines.h"

#include <algorithm>

#include "content/table_reader.h"
#include "conversation/names.h"
#include "transcript/names.h"

namespace transcript {

namespace cn = conversation::names;

namespace {

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

Lines Lines::fromPackage(const content::Package& package) {
    Lines out;
    if (const content::Table* table = package.table(cn::sentences::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto sentence = cells.integer(row, cn::sentences::kSentence);
            const auto lesson = cells.integer(row, cn::sentences::kLesson);
            if (!sentence || !lesson) continue;
            // A sentence number that comes twice keeps one line, with the later row's values.
            Line& line = out.lines_[*sentence];
            line.sentence = *sentence;
            line.speaker = cells.label(row, cn::sentences::kSpeaker).value_or("");
            line.text = cells.text(row, cn::sentences::kText).value_or("");
            const stage::Symbol* name =
                package.symbol(std::string(names::kSpeakerNamePrefix) + withoutBlanks(line.speaker));
            // Without a name symbol the label itself serves, less its blanks.
            line.name = name ? name->text.text : withoutBlanks(line.speaker);
            out.lessonOf_[*sentence] = *lesson;
        }
    }
    if (const content::Table* table = package.table(cn::narration::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto sentence = cells.integer(row, cn::narration::kSentence);
            // end() stands both for a row without a number and for a sentence not read above;
            // either row is skipped. A line that no row reaches keeps an empty track and stop
            // frame 0.
            const auto found = sentence ? out.lines_.find(*sentence) : out.lines_.end();
            if (found == out.lines_.end()) continue;
            found->second.track = cells.label(row, cn::narration::kTrack).value_or("");
            found->second.stopFrame = cells.integer(row, cn::narration::kStopFrame).value_or(0);
        }
    }
    return out;
}

std::vector<const Line*> Lines::soFar(int sentence) const {
    // The pointers lead into lines_, so they are good only while this object lives and its map
    // keeps those entries.
    std::vector<const Line*> out;
    const auto lesson = lessonOf_.find(sentence);
    if (lesson == lessonOf_.end()) return out;
    for (const auto& [number, line] : lines_) {
        if (number > sentence) break;
        if (lessonOf_.at(number) == lesson->second) out.push_back(&line);
    }
    return out;
}

const Line* Lines::line(int sentence) const {
    const auto found = lines_.find(sentence);
    return found == lines_.end() ? nullptr : &found->second;
}

int firstShown(int listed, int rows, int scrolled) {
    // With 10 lines and 6 rows, `last` is 4 and the rows show indexes 4 to 9; scrolled by -2 they
    // start at 2. A list that fits gives 0 whatever the scroll.
    const int last = std::max(0, listed - rows);
    return std::clamp(last + scrolled, 0, last);
}

}  // namespace transcript
