// What the course promises of its 302 sentences, written here independently of the package's
// sentence table and of the code that reads it: each lesson's range and speaker sequence, each
// half's track and each sentence's cue.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "conversation/names.h"

namespace course::testing {

// An entry in `listed` wins; otherwise the parity of the sentence number picks the speaker. A row
// with null parity speakers must list every sentence of its inclusive range, because
// expectedSentence would otherwise build a string from a null pointer.
struct ExpectedLesson {
    int lesson, first, last;
    const char* evenSpeaker;  // speaker of the even sentences, unless listed
    const char* oddSpeaker;
    // The list only points at its array, which lives as long as the table because the rows are
    // brace-initialised in place.
    std::initializer_list<std::pair<int, const char*>> listed;
};

// The ranges are in rising order and join without gap or overlap. Trailing spaces, as in "l1John
// ", are part of the expected name.
inline const ExpectedLesson kExpectedLessons[] = {
    {1, 1, 43, "l1susan", "l1John ", {{1, "l1susan"}, {2, "l1John "}, {3, "l1susan"}, {4, "l1susan"}}},
    {2, 44, 101, "l2mary", "l2Bin", {}},
    {3, 102, 151, "l3Mark", "l3Tom", {}},
    {4, 152, 173, "l4Dary", "l4San ", {{173, "l4Dary"}}},
    {5, 174, 190, "l5Seller", "l5Buyer", {}},
    {6, 191, 234, "l6Sally", "l6John", {}},
    {7, 235, 250, nullptr, nullptr,
     {{235, "l7mother"}, {237, "l7mother"}, {241, "l7mother"}, {243, "l7mother"}, {248, "l7mother"},
      {236, "l7Father"}, {239, "l7Father"}, {249, "l7Father"},
      {238, "l7Ravy"}, {244, "l7Ravy"}, {246, "l7Ravy"},
      {240, "l7Dara"}, {242, "l7Dara"}, {245, "l7Dara"}, {247, "l7Dara"}, {250, "l7Dara"}}},
    {8, 251, 267, nullptr, nullptr,
     {{251, "l8Mother"}, {253, "l8Mother"}, {258, "l8Mother"}, {260, "l8Mother"}, {262, "l8Mother"},
      {264, "l8Mother"}, {267, "l8Mother"},
      {252, "l8Dara"}, {255, "l8Dara"}, {257, "l8Dara"}, {259, "l8Dara"}, {261, "l8Dara"}, {265, "l8Dara"},
      {254, "l8Ravy"}, {263, "l8Ravy"},
      {256, "l8Father"}, {266, "l8Father"}}},
    {9, 268, 285, "l9Mey Mey", "l9Sinuon", {}},
    {10, 286, 302, "l10Theary", "l10Vanak", {}},
};

struct ExpectedSentence {
    int sentence = 0;
    int lesson = 0;
    int lessonFirst = 0;  // the first sentence of its lesson
    std::string track, cue, speaker;
};

inline ExpectedSentence expectedSentence(int sentence) {
    for (const ExpectedLesson& lesson : kExpectedLessons) {
        if (sentence < lesson.first || sentence > lesson.last) continue;
        ExpectedSentence e;
        e.sentence = sentence;
        e.lesson = lesson.lesson;
        e.lessonFirst = lesson.first;
        // 190 is the last sentence of lesson 5, so the change of track never splits a lesson.
        e.track = sentence <= 190 ? conversation::names::kFirstHalfTrack : conversation::names::kSecondHalfTrack;
        // Sentence 44 is the one exception to the cue rule: 43 gives "s43", but 44 gives "s449".
        e.cue = sentence == 44 ? "s449" : "s" + std::to_string(sentence);
        const auto listed = std::find_if(lesson.listed.begin(), lesson.listed.end(),
                                         [sentence](const auto& entry) { return entry.first == sentence; });
        // In lesson 4, 171 is odd and gives "l4San ", while 173 is odd too but listed, so it gives
        // "l4Dary".
        e.speaker = listed != lesson.listed.end() ? listed->second
                                                  : (sentence % 2 == 0 ? lesson.evenSpeaker : lesson.oddSpeaker);
        return e;
    }
    // A number outside 1 to 302 matches no row and gives zeros and empty strings.
    return {};
}

}  // namespace course::testing
