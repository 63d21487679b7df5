// The script from the sentence table: each row gives a sentence its lesson and speaker; the
// lesson ranges, tracks, cues, titles and step orders follow.
#include "conversation/sentence_script.h"

#include "content/table_reader.h"
#include "conversation/names.h"

namespace conversation {

namespace {

using Step = SentenceStep;

// Within one tick every step takes effect together, so the order shows only when the content
// lacks a label: the steps before the missing one stay done, the rest are abandoned. Most
// sentences stop `txtcon` and start their narration before showing the speaker, so a missing
// speaker picture costs only the picture. Sentence 1 shows its title and speaker before it
// even stops, so the opening screen is complete whatever its narration lacks; sentence 44
// shows Mary before its narration, whose cue "s449" is the one cue not named after its
// sentence; sentences 45 and 203 to 208 show their speaker before the narration too. A
// sentence that sets its lesson's title does that first.
std::vector<Step> orderOf(int sentence, bool setsTitle) {
    if (sentence == 1) return {Step::Title, Step::Speaker, Step::Stop, Step::Narration};
    if (sentence == 44) return {Step::Title, Step::Stop, Step::Speaker, Step::Narration};
    if (setsTitle) return {Step::Title, Step::Stop, Step::Narration, Step::Speaker};
    if (sentence == 45 || (sentence >= 203 && sentence <= 208)) return {Step::Stop, Step::Speaker, Step::Narration};
    return {Step::Stop, Step::Narration, Step::Speaker};
}

struct TableRow {
    std::size_t row;
    int sentence;
    int lesson;
    std::string speaker;
};

// The rows that read, each sentence once and in order, each lesson after the one before.
std::vector<TableRow> readRows(const content::Table& table, std::vector<content::Problem>* problems) {
    namespace column = names::sentences;
    // Cells that do not read are reported by the contract check, which reads the same table.
    const content::TableReader cells(table);
    const content::TableReader rules(table, problems);
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < cells.rowCount(); ++i) {
        const auto sentence = cells.integer(i, column::kSentence);
        const auto lesson = cells.integer(i, column::kLesson);
        const auto speaker = cells.label(i, column::kSpeaker);
        if (!sentence || !lesson || !speaker) continue;
        const int previous = rows.empty() ? 0 : rows.back().sentence;
        if (*sentence <= previous) {
            rules.report(i, "sentence " + std::to_string(*sentence) + " after sentence " + std::to_string(previous) +
                                "; the sentences run from 1 to " + std::to_string(kSentenceCount) + " in order");
            continue;
        }
        if (*sentence != previous + 1)
            rules.report(i, "sentence " + std::to_string(*sentence) + " where sentence " + std::to_string(previous + 1) +
                                " comes next; the table lacks " +
                                (*sentence == previous + 2 ? "sentence " + std::to_string(previous + 1)
                                                           : "sentences " + std::to_string(previous + 1) + " to " +
                                                                 std::to_string(*sentence - 1)));
        const int lastLesson = rows.empty() ? 0 : rows.back().lesson;
        if ((*lesson != lastLesson || rows.empty()) && *lesson != lastLesson + 1) {
            rules.report(i, "sentence " + std::to_string(*sentence) + " is in lesson " + std::to_string(*lesson) +
                                (rows.empty() ? std::string(", the first lesson of the table")
                                              : " after lesson " + std::to_string(lastLesson)) +
                                "; the lessons run from 1 to " + std::to_string(kLessonCount) + " in order");
            continue;
        }
        rows.push_back({i, *sentence, *lesson, *speaker});
    }
    if (!rows.empty() && rows.back().sentence > kSentenceCount)
        rules.report(rows.back().row, "the table has " + std::to_string(rows.back().sentence) + " sentences; the course has " +
                                          std::to_string(kSentenceCount));
    return rows;
}

}  // namespace

const char* trackOf(int sentence) {
    return sentence <= kLastSentenceOfFirstHalf ? names::kFirstHalfTrack.data() : names::kSecondHalfTrack.data();
}

SentenceScript SentenceScript::fromPackage(const content::Package& package, std::vector<content::Problem>* problems) {
    SentenceScript script;
    script.index_.resize(kSentenceCount);
    const content::Table* table = package.table(names::sentences::kTable);
    if (!table) return script;  // the contract check reports the missing table
    std::vector<TableRow> rows = readRows(*table, problems);
    while (!rows.empty() && rows.back().sentence > kSentenceCount) rows.pop_back();
    if (problems && !rows.empty() && rows.back().sentence < kSentenceCount)
        problems->push_back({{table->origin.file, table->origin.line},
                             "the table ends with sentence " + std::to_string(rows.back().sentence) +
                                 "; the course has " + std::to_string(kSentenceCount) + " sentences"});

    for (const TableRow& row : rows) {
        if (script.lessons_.empty() || script.lessons_.back().lesson != row.lesson)
            script.lessons_.push_back({row.lesson, row.sentence, row.sentence});
        script.lessons_.back().last = row.sentence;
    }
    if (problems && !script.lessons_.empty() && script.lessons_.back().lesson != kLessonCount)
        problems->push_back({{table->origin.file, table->origin.line},
                             "the table's last lesson is " + std::to_string(script.lessons_.back().lesson) +
                                 "; the course has " + std::to_string(kLessonCount) + " lessons"});

    std::size_t next = 0;
    for (const LessonRange& lesson : script.lessons_) {
        for (; next < rows.size() && rows[next].lesson == lesson.lesson; ++next) {
            const TableRow& from = rows[next];
            const int n = from.sentence;
            SentenceRow row;
            row.sentence = n;
            row.lesson = lesson.lesson;
            row.track = trackOf(n);
            row.cue = names::cueLabel(n);
            row.speaker = from.speaker;
            // Every lesson sets its title on its first and last sentence; lesson 10 on its first only.
            row.setsTitle = n == lesson.first || (n == lesson.last && lesson.lesson != kLessonCount);
            // Sentence 44 reaches lesson 2's title by its frame number.
            if (row.setsTitle) row.title = {names::lessonLabel(lesson.lesson), n == 44 ? 2 : 0};
            row.order = orderOf(n, row.setsTitle);
            script.index_[static_cast<std::size_t>(n - 1)] = script.rows_.size();
            script.rows_.push_back(std::move(row));
        }
    }
    return script;
}

const SentenceRow* SentenceScript::row(int sentence) const {
    if (sentence < 1 || sentence > kSentenceCount) return nullptr;
    const auto& at = index_[static_cast<std::size_t>(sentence - 1)];
    return at ? &rows_[*at] : nullptr;
}

}  // namespace conversation
