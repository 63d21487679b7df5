// The script as data: the lesson table and each lesson's speaker sequence, expanded into one
// row per sentence.
#include "conversation/sentence_script.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace conversation {

namespace {

struct LessonSpeakers {
    LessonRange range;
    const char* evenSpeaker;  // speaker of the even sentences, unless listed below
    const char* oddSpeaker;
    std::initializer_list<std::pair<int, const char*>> listed;
};

const LessonSpeakers kLessons[] = {
    {{1, 1, 43}, "l1susan", "l1John ", {{1, "l1susan"}, {2, "l1John "}, {3, "l1susan"}, {4, "l1susan"}}},
    {{2, 44, 101}, "l2mary", "l2Bin", {}},
    {{3, 102, 151}, "l3Mark", "l3Tom", {}},
    {{4, 152, 173}, "l4Dary", "l4San ", {{173, "l4Dary"}}},
    {{5, 174, 190}, "l5Seller", "l5Buyer", {}},
    {{6, 191, 234}, "l6Sally", "l6John", {}},
    {{7, 235, 250}, nullptr, nullptr,
     {{235, "l7mother"}, {237, "l7mother"}, {241, "l7mother"}, {243, "l7mother"}, {248, "l7mother"},
      {236, "l7Father"}, {239, "l7Father"}, {249, "l7Father"},
      {238, "l7Ravy"}, {244, "l7Ravy"}, {246, "l7Ravy"},
      {240, "l7Dara"}, {242, "l7Dara"}, {245, "l7Dara"}, {247, "l7Dara"}, {250, "l7Dara"}}},
    {{8, 251, 267}, nullptr, nullptr,
     {{251, "l8Mother"}, {253, "l8Mother"}, {258, "l8Mother"}, {260, "l8Mother"}, {262, "l8Mother"},
      {264, "l8Mother"}, {267, "l8Mother"},
      {252, "l8Dara"}, {255, "l8Dara"}, {257, "l8Dara"}, {259, "l8Dara"}, {261, "l8Dara"}, {265, "l8Dara"},
      {254, "l8Ravy"}, {263, "l8Ravy"},
      {256, "l8Father"}, {266, "l8Father"}}},
    {{9, 268, 285}, "l9Mey Mey", "l9Sinuon", {}},
    {{10, 286, 302}, "l10Theary", "l10Vanak", {}},
};

using Step = SentenceStep;

std::vector<Step> orderOf(int sentence, bool setsTitle) {
    if (sentence == 1) return {Step::Title, Step::Speaker, Step::Stop, Step::Narration};
    if (sentence == 44) return {Step::Title, Step::Stop, Step::Speaker, Step::Narration};
    if (setsTitle) return {Step::Title, Step::Stop, Step::Narration, Step::Speaker};
    if (sentence == 45 || (sentence >= 203 && sentence <= 208)) return {Step::Stop, Step::Speaker, Step::Narration};
    return {Step::Stop, Step::Narration, Step::Speaker};
}

std::vector<SentenceRow> buildScript() {
    std::vector<SentenceRow> rows;
    rows.reserve(kSentenceCount);
    for (const LessonSpeakers& lesson : kLessons) {
        const LessonRange& range = lesson.range;
        for (int n = range.first; n <= range.last; ++n) {
            SentenceRow row;
            row.sentence = n;
            row.lesson = range.lesson;
            row.track = trackOf(n);
            row.cue = n == 44 ? "s449" : "s" + std::to_string(n);
            auto listed = std::find_if(lesson.listed.begin(), lesson.listed.end(),
                                       [n](const auto& entry) { return entry.first == n; });
            row.speaker = listed != lesson.listed.end() ? listed->second
                                                       : (n % 2 == 0 ? lesson.evenSpeaker : lesson.oddSpeaker);
            // Every lesson sets its title on its first and last sentence; lesson 10 on its first only.
            row.setsTitle = n == range.first || (n == range.last && range.lesson != 10);
            if (row.setsTitle) row.title = {"l" + std::to_string(range.lesson), n == 44 ? 2 : 0};
            row.order = orderOf(n, row.setsTitle);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

const char* trackOf(int sentence) { return sentence <= kLastSentenceOfFirstHalf ? "mysound" : "mysound2"; }

const std::vector<SentenceRow>& sentenceScript() {
    static const std::vector<SentenceRow> rows = buildScript();
    return rows;
}

const std::array<LessonRange, 10>& lessonRanges() {
    static const std::array<LessonRange, 10> ranges = [] {
        std::array<LessonRange, 10> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = kLessons[i].range;
        return out;
    }();
    return ranges;
}

}  // namespace conversation
