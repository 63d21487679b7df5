// The conversation script: for each of the 302 sentences, its lesson, narration track and
// cue, the speaker picture it shows, the lesson title it sets, and the order of its steps.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace conversation {

constexpr int kSentenceCount = 302;
constexpr int kLastSentenceOfFirstHalf = 190;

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

// Rows 1 to 302, indexed by sentence number - 1.
const std::vector<SentenceRow>& sentenceScript();
const std::array<LessonRange, 10>& lessonRanges();
// The track of a sentence's half of the course.
const char* trackOf(int sentence);

}  // namespace conversation
