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
    {1, "is nice"},         {2, "work"},           {3, "do you do"},          {4, "plays"},
    {5, "get up"},          {6, "takes"},          {7, "am late"},            {8, "need"},
    {9, "looking for"},     {10, "are you"},       {12, "starts"},            {13, "meet him"},
    {14, "drive Ravy and Dara"}, {15, "are clean"}, {16, "was good"},         {17, "did well"},
    {18, "Thank you"},      {19, "came here"},     {20, "go home"},           {21, "does it open"},
};

inline constexpr int kHalfwayFrame = 11;
inline constexpr int kQuestionClipFrames = 21;

// The path of a part of question N, named by the quiz's own naming of it (quiz::names::answerField, say).
inline std::string questionPart(std::string (*part)(int), int question) {
    return quiz::names::inQuestions(part(question));
}

}  // namespace course::testing
