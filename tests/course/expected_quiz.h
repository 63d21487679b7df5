// What the quiz promises, written here independently of the package's quiz table and of the
// code that reads it: the twenty question frames and each question's expected answer.
#pragma once

#include <string>

#include "quiz/names.h"

namespace course::testing {

struct ExpectedQuestion {
    int frame;
    const char* answer;
};

inline constexpr ExpectedQuestion kExpectedQuestions[] = {
    {1, "study"},           {2, "work"},           {3, "do you do"},          {4, "cook dinner"},
    {5, "get up"},          {6, "walk my dog"},    {7, "am late"},            {8, "need"},
    {9, "looking for"},     {10, "try it on"},     {12, "go to the beach"},   {13, "take the train"},
    {14, "drives Ravy and Dara"}, {15, "wash your hands"}, {16, "do your homework"}, {17, "have to read"},
    {18, "Go straight"},    {19, "turn left"},     {20, "go home"},           {21, "sleep well"},
};

inline constexpr int kHalfwayFrame = 11;
inline constexpr int kQuestionClipFrames = 21;

// The path of a part of question N, named by the quiz's own naming of it (quiz::names::answerField, say).
inline std::string questionPart(std::string (*part)(int), int question) {
    return quiz::names::inQuestions(part(question));
}

}  // namespace course::testing
