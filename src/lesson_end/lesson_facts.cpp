/*
 * Reads four content tables into maps keyed by lesson or sentence number, and answers which lesson
 * a sentence ends and which lesson follows another. A missing table leaves its part empty, and a
 * row without its key cells is skipped. The vocabulary is read last, as its words go only to
 * lessons the earlier tables have made.
 */
#include "lesson_end/lesson_facts.h"

#include <algorithm>

#include "content/table_reader.h"
#include "conversation/names.h"
#include "lesson_end/names.h"

namespace lesson_end {

namespace cn = conversation::names;

int CourseFacts::lessonEndingAt(int sentence) const {
    const auto lesson = lessonOf.find(sentence);
    if (lesson == lessonOf.end()) return 0;
    const auto facts = lessons.find(lesson->second);
    if (facts == lessons.end() || facts->second.sentences.empty()) return 0;
    // For sentences 11, 12 and 13, only 13 gives the lesson; 11 and 12 give 0.
    return facts->second.sentences.back() == sentence ? lesson->second : 0;
}

int CourseFacts::lessonAfter(int lesson) const {
    if (lessons.empty()) return 0;
    // Finds the next higher number, so gaps do no harm: with lessons 1, 2 and 5, after 2 comes 5,
    // and after 5 comes 1.
    const auto next = lessons.upper_bound(lesson);
    return next == lessons.end() ? lessons.begin()->first : next->first;
}

CourseFacts readCourseFacts(const content::Package& package) {
    CourseFacts facts;
    if (const content::Table* table = package.table(cn::lessons::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto lesson = cells.integer(row, cn::lessons::kLesson);
            if (!lesson) continue;
            LessonFacts& one = facts.lessons[*lesson];
            one.title = cells.text(row, cn::lessons::kTitle).value_or("");
            one.goal = cells.text(row, cn::lessons::kHeading).value_or("");
        }
    }
    if (const content::Table* table = package.table(cn::sentences::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto sentence = cells.integer(row, cn::sentences::kSentence);
            const auto lesson = cells.integer(row, cn::sentences::kLesson);
            if (!sentence || !lesson) continue;
            facts.lessonOf[*sentence] = *lesson;
            facts.texts[*sentence] = cells.text(row, cn::sentences::kText).value_or("");
            // Makes the lesson if the lessons table had no row for it; its title and goal are then
            // empty.
            facts.lessons[*lesson].sentences.push_back(*sentence);
        }
    }
    if (const content::Table* table = package.table(cn::narration::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto sentence = cells.integer(row, cn::narration::kSentence);
            const auto track = cells.label(row, cn::narration::kTrack);
            const auto stop = cells.integer(row, cn::narration::kStopFrame);
            if (sentence && track && stop) facts.narrationEnds[*sentence] = {*track, *stop};
        }
    }
    // Rows may come in any order, while lessonEndingAt takes back() as the last sentence and the
    // "nextlesson" button takes front() as the first.
    for (auto& [lesson, one] : facts.lessons) std::sort(one.sentences.begin(), one.sentences.end());
    if (const content::Table* table = package.table(names::vocabulary::kTable)) {
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row) {
            const auto lesson = cells.integer(row, names::vocabulary::kLesson);
            const auto word = cells.text(row, names::vocabulary::kWord);
            // The count check keeps a stray word from making a lesson without sentences, which
            // lessonAfter could then return.
            if (lesson && word && facts.lessons.count(*lesson)) facts.lessons[*lesson].words.push_back(*word);
        }
    }
    return facts;
}

}  // namespace lesson_end
