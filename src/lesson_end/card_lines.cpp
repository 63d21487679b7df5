/*
 * Turns a lesson's facts and figures into the card's text without touching the stage;
 * LessonEndCard::show puts the results into the clips. Each function has its own answer for empty
 * input, and the limits in the header bound the word list and the number of sentences listed.
 */
#include "lesson_end/card_lines.h"

#include "lesson_end/names.h"

namespace lesson_end {

namespace say = names::say;

std::string wordsLine(const LessonFacts& lesson) {
    std::string line(say::kNewWords);
    const std::size_t start = line.size();
    std::size_t shown = 0;
    for (const std::string& word : lesson.words) {
        const std::string part = (shown ? ", " : "") + word;
        // A word that would run past the two lines is left for the vocabulary panel.
        if (line.size() + part.size() > kMostWordsChars) {
            line += " ...";
            return line;
        }
        line += part;
        ++shown;
    }
    if (line.size() == start) line += "none";
    return line;
}

std::string figuresLine(const LessonFigures& figures) {
    if (figures.tried == 0) return std::string(say::kNoTakes);
    const std::string sentences = figures.tried == 1 ? " sentence" : " sentences";
    // Three tried and two well said read: 3 sentences tried, 2 "Well said!" (67%).
    return "Say it: " + std::to_string(figures.tried) + sentences + " tried, " + std::to_string(figures.wellSaid) +
           " \"" + std::string(say::kWellSaid) + "\" (" + std::to_string(figures.wellSaidPercent()) + "%)";
}

std::string practiseLine(const LessonFigures& figures, const CourseFacts& course) {
    // With nothing tried the line stays empty, since figuresLine already says so.
    if (figures.practiseAgain.empty()) return figures.tried == 0 ? "" : std::string(say::kNothingToPractise);
    std::string line(say::kPractiseAgain);
    // Five to practise give "Practise again: the first 3 of 5"; three or fewer are listed without
    // a count.
    if (figures.practiseAgain.size() > kMostSentencesShown)
        line += " the first " + std::to_string(kMostSentencesShown) + " of " +
                std::to_string(figures.practiseAgain.size());
    std::size_t shown = 0;
    for (const int sentence : figures.practiseAgain) {
        if (shown == kMostSentencesShown) break;
        const auto text = course.texts.find(sentence);
        // A sentence without a text entry is listed by its number.
        line += "\n\u2022 " + (text == course.texts.end() ? std::to_string(sentence) : text->second);
        ++shown;
    }
    return line;
}

}  // namespace lesson_end
