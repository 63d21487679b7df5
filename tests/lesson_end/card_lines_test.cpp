// The card's lines from a lesson's facts and its Say it tally: what counts as tried and as
// "Well said!", how the share rounds, and how long lists are cut to fit the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_end/card_lines.h"
#include "lesson_end/say_it_tally.h"

namespace lesson_end {
namespace {

using speech::Verdict;

// One row of the table below. The takes are judged in the order listed, so a repeated sentence
// shows whether the later verdict replaces the earlier; `figures` is the whole expected line, and
// `why` names the row when a check fails.
struct TallyCase {
    const char* why;
    std::vector<std::pair<int, Verdict>> takes;
    const char* figures;
    std::vector<int> again;
};

TEST(LessonEndLines, TheFiguresCountEachSentenceOfTheLessonByItsLatestTake) {
    // Sentences 9 and 14, used below as another lesson's, lie just outside either end of this
    // list.
    const std::vector<int> lesson = {10, 11, 12, 13};
    const TallyCase cases[] = {
        {"nothing tried", {}, "Say it: no sentence of this lesson tried yet.", {}},
        {"one, well said", {{11, Verdict::WellSaid}}, "Say it: 1 sentence tried, 1 \"Well said!\" (100%)", {}},
        {"the latest take counts", {{11, Verdict::WellSaid}, {11, Verdict::Nearly}},
         "Say it: 1 sentence tried, 0 \"Well said!\" (0%)", {11}},
        {"and a later good one clears it", {{12, Verdict::TryAgain}, {12, Verdict::WellSaid}},
         "Say it: 1 sentence tried, 1 \"Well said!\" (100%)", {}},
        {"another lesson's take is not this one's", {{9, Verdict::TryAgain}, {14, Verdict::WellSaid}},
         "Say it: no sentence of this lesson tried yet.", {}},
        {"two of three, rounded", {{13, Verdict::WellSaid}, {10, Verdict::Nearly}, {12, Verdict::WellSaid}},
         "Say it: 3 sentences tried, 2 \"Well said!\" (67%)", {10}},
        {"one of three, rounded down", {{10, Verdict::WellSaid}, {11, Verdict::Nearly}, {12, Verdict::TryAgain}},
         "Say it: 3 sentences tried, 1 \"Well said!\" (33%)", {11, 12}},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new tally for each row, or the verdicts of earlier rows would count in later ones.
        SayItTally tally;
        for (const auto& [sentence, verdict] : c.takes) tally.judged(sentence, verdict);
        const LessonFigures figures = tally.figures(lesson);
        // The share is rounded to the nearest whole: 2 of 3 is 66.7, shown as 67%, and 1 of 3 is
        // 33.3, shown as 33%.
        EXPECT_EQ(figuresLine(figures), c.figures);
        // Vector equality also checks the order of the sentences, not just which ones are there.
        EXPECT_EQ(figures.practiseAgain, c.again);
    }
}

TEST(LessonEndLines, LongListsAreCutToFitTheCard) {
    CourseFacts course;
    for (int s = 1; s <= 5; ++s) course.texts[s] = "Sentence " + std::to_string(s) + ".";
    LessonFigures figures;
    // Above zero, so that the empty list further down means all went well rather than nothing
    // tried.
    figures.tried = 5;
    figures.practiseAgain = {1, 2};
    EXPECT_EQ(practiseLine(figures, course), "Practise again:\n\u2022 Sentence 1.\n\u2022 Sentence 2.");
    figures.practiseAgain = {1, 2, 3, 4, 5};
    EXPECT_EQ(practiseLine(figures, course),
              "Practise again: the first 3 of 5\n\u2022 Sentence 1.\n\u2022 Sentence 2.\n\u2022 Sentence 3.");
    figures.practiseAgain = {};
    EXPECT_EQ(practiseLine(figures, course), "Nothing to practise again.");
    // The list is still empty from the step before; only the count of tried sentences changes, and
    // it alone turns the message into an empty line.
    figures.tried = 0;
    EXPECT_EQ(practiseLine(figures, course), "") << "nothing tried says nothing of practising";

    LessonFacts lesson;
    lesson.words = {"name", "be from"};
    EXPECT_EQ(wordsLine(lesson), "New words: name, be from");
    // Thirty words of 7 letters with 29 separators of 2 make 268 characters, enough to be cut.
    lesson.words.assign(30, "student");
    const std::string cut = wordsLine(lesson);
    // The 4 is the length of " ...", which may go past the limit; the "New words: " heading counts
    // within it.
    EXPECT_LE(cut.size(), kMostWordsChars + 4);
    EXPECT_EQ(cut.substr(cut.size() - 4), " ...") << "a cut list says so";
    // The first match must sit at index 11, straight after the heading, so the cut keeps the
    // list's beginning.
    EXPECT_EQ(cut.find("student, student"), std::string("New words: ").size()) << cut;
}

}  // namespace
}  // namespace lesson_end
