// The conversation script: for each of the 302 sentences, its lesson, narration track and
// cue, the speaker picture it shows, the lesson title it sets, and the order of its steps.
// Lessons and speakers come from the package's sentence table; the rest follows from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/package.h"
#include "course_facts.h"

namespace conversation {

// `txtcon` has one frame per sentence; the first half of the course ends with lesson 5. The
// counts are the package's (tables/course_facts.tsv), which its generators read too.
constexpr int kSentenceCount = course_facts::kSentences;
constexpr int kLastSentenceOfFirstHalf = course_facts::kFirstHalfLastSentence;
constexpr int kLessonCount = course_facts::kLessons;

enum class SentenceStep { Title, Stop, Narration, Speaker };

struct TitleTarget {
    std::string label;  // "l1" to "l10"
    int frame = 0;      // when not 0, the title is reached by this frame number instead
};

struct SentenceRow {
    int sentence = 0;
    int lesson = 0;
    std::string track;    // "mysound" or "mysound2"
    std::string cue;      // "sN", but "s449" for sentence 44
    std::string speaker;  // the label of `persons`, blanks included
    bool setsTitle = false;
    TitleTarget title;
    std::vector<SentenceStep> order;
};

struct LessonRange {
    int lesson = 0;
    int first = 0;
    int last = 0;
};

class SentenceScript {
public:
    // The script of the package's sentence table. It must hold sentences 1 to 302 in order,
    // each lesson's sentences in one run and lessons 1 to 10 in order; what does not is
    // reported to `problems` (when given) and leaves the script without those sentences.
    static SentenceScript fromPackage(const content::Package& package, std::vector<content::Problem>* problems = nullptr);

    // Sentence `sentence`'s row, or none when the table lacks it.
    const SentenceRow* row(int sentence) const;
    const std::vector<SentenceRow>& rows() const { return rows_; }
    const std::vector<LessonRange>& lessons() const { return lessons_; }

private:
    std::vector<SentenceRow> rows_;       // in sentence order
    std::vector<std::optional<std::size_t>> index_;  // sentence - 1 to its row
    std::vector<LessonRange> lessons_;
};

// The track of a sentence's half of the course.
const char* trackOf(int sentence);

}  // namespace conversation
