// What the quiz promises, written here independently of the package's quiz table and of the
// code that reads it: the twenty question frames and each question's expected answer.
#pragma once

#include <string>

namespace course::testing {

struct ExpectedQuestion {
    int frame;
    const char* answer;
};

inline constexpr ExpectedQuestion kExpectedQuestions[] = {
    {1, "is small"},        {2, "work"},           {3, "do you do"},          {4, "do you play"},
    {5, "get up"},          {6, "takes"},          {7, "am late"},            {8, "need"},
    {9, "looking for"},     {10, "are you"},       {12, "starts"},            {13, "meet him"},
    {14, "drive Ravy and Dara"}, {15, "are clean"}, {16, "was good"},         {17, "did well"},
    {18, "Turn left"},      {19, "came here"},     {20, "go home"},           {21, "does it open"},
};

inline constexpr int kHalfwayFrame = 11;
inline constexpr int kQuestionClipFrames = 21;

inline std::string questionPart(const char* part, int question) {
    return "quizehome/levelqiz/" + std::string(part) + std::to_string(question);
}

}  // namespace course::testing
