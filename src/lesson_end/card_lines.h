// The card's lines, short enough for its boxes at phone size: the new words on at most two
// lines, the Say it figures on one, at most three sentences to practise again, saying of how many.
#pragma once

#include <string>

#include "lesson_end/lesson_facts.h"
#include "lesson_end/say_it_tally.h"

namespace lesson_end {

inline constexpr std::size_t kMostWordsChars = 110;
inline constexpr std::size_t kMostSentencesShown = 3;

std::string wordsLine(const LessonFacts& lesson);
std::string figuresLine(const LessonFigures& figures);
std::string practiseLine(const LessonFigures& figures, const CourseFacts& course);

}  // namespace lesson_end
