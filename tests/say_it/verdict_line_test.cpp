// The message line's verdict for takes on each side of the judge's turns: the words heard
// in order decide which of the three texts the learner reads, and the count follows it.
#include <gtest/gtest.h>

#include "practice/say_it_take.h"
#include "speech/judge.h"

namespace say_it {
namespace {

struct LineCase {
    std::vector<std::string> heard;
    const char* line;
};

TEST(VerdictLine, ThreeQuartersHeardIsWellSaidHalfIsNearlyLessIsTryAgain) {
    const std::vector<std::string> sentence = {"where", "are", "you", "from"};
    const LineCase cases[] = {
        {{"where", "are", "you", "from"}, "Well said! 4 of 4 words heard."},
        {{"where", "are", "from"}, "Well said! 3 of 4 words heard."},
        {{"are", "from"}, "Nearly! 2 of 4 words heard."},
        {{"from"}, "Try again: 1 of 4 words heard."},
        {{}, "Try again: 0 of 4 words heard."},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(practice::verdictLine(speech::judge(sentence, c.heard)), c.line);
    }
}

}  // namespace
}  // namespace say_it
