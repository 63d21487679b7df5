// The grammar section tapped where a learner's finger lands, through the simulator's hit
// testing: the cards, the page controls and the exit answer where they are drawn, and a
// closed topic's controls, though on the stage, take no tap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The frame of each `show` answer course-sim gives for `script`, in order.
std::vector<int> framesShown(const std::string& script) {
    const std::string file = ::testing::TempDir() + "grammar_tap_" + std::to_string(getpid()) + ".txt";
    std::ofstream(file) << script;
    const std::string command = std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim < " + file + " 2>/dev/null";
    std::vector<int> frames;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return frames;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), pipe)) {
        const std::string answer = line.data();
        const std::size_t at = answer.find("\"frame\":");
        if (at != std::string::npos) frames.push_back(std::stoi(answer.substr(at + 8)));
    }
    pclose(pipe);
    return frames;
}

TEST(GrammarTaps, TheSectionAnswersWhereItIsDrawn) {
    const std::string pages = "show grammar/grammer/stageg/stageg2/gramar2\n";
    const std::string script =
        "tick 250\n"
        "tap 1186 164\n"          // the grammar button on the main screen
        "tick 160\n"
        "tap 820 610\n" + pages +  // where topic 2's start control lies, its stage closed
        "tap 194 256\n"            // topic 2's card
        "tick 30\n"
        "show grammar/grammer/movieClip_5\n"
        "tap 820 610\n" + pages +  // start
        "tap 1188 656\n" + pages + // next
        "tap 1188 656\n" + pages +
        "tap 450 656\n" + pages +  // previous
        "tap 66 256\n"             // topic 2's close control, over its number
        "tick 30\n" + pages +
        "tap 1166 54\n"            // the exit
        "show grammar/grammer\n";
    const std::vector<int> expected = {1, 150, 2, 3, 4, 3, 1, 1};
    EXPECT_EQ(framesShown(script), expected);
}

}  // namespace
