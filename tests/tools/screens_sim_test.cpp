// What the main screen shows of its state, through the simulator as a learner taps it by
// position: the ring around play while the narration plays, the current lesson's mark and
// study tip after a tap on a tile, and the sentence to say on the recorder card. The taps land
// on the controls under the ring and the mark, which let them pass.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// The simulator's answers to `script` on the course package, one line each.
std::vector<std::string> answers(const std::string& script) {
    const std::string scriptFile = ::testing::TempDir() + "screens_sim_" + std::to_string(getpid()) + ".txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim --content " +
                                COURSE_SOURCE_DIR + "/course < " + scriptFile + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::array<char, 4096> buffer{};
    std::string out;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(scriptFile.c_str());
    return lines;
}

std::string frameOf(const std::string& path, int frame) {
    return "{\"path\":\"" + path + "\",\"frame\":" + std::to_string(frame) + ",";
}

// The ring stands on the stage and on one of its lit frames.
bool lit(const std::string& answer) {
    return answer.starts_with("{\"path\":\"practice/playlight\",\"frame\":") &&
           !answer.starts_with(frameOf("practice/playlight", 1));
}

TEST(ScreensThroughTheSimulator, TapsByPositionShowPlayingTheLessonItsTipAndTheSentenceToSay) {
    // Stage points: the middle of pause and of play in the dock, of lesson 7's tile, and of
    // the recorder's opener.
    const std::vector<std::string> got = answers(
        "tick 230\n"
        "show practice/playlight\n"
        "tap 742 662\n"
        "show practice/playlight\n"
        "tap 642 660\n"
        "show practice/playlight\n"
        "tap 460 250\n"
        "show txtcon\n"
        "show lessonmenu/current\n"
        "show lessonmovie\n"
        "tap 742 662\n"
        "tap 1170 248\n"
        "tick 20\n"
        "text Recordd/saysentence\n"
        "text txtcon/sentence\n");
    ASSERT_EQ(got.size(), 8u);
    EXPECT_TRUE(lit(got[0])) << "lit while sentence 1 is narrated: " << got[0];
    EXPECT_TRUE(got[1].starts_with(frameOf("practice/playlight", 1))) << "out after pause: " << got[1];
    EXPECT_TRUE(lit(got[2])) << "lit again after play: " << got[2];
    EXPECT_TRUE(got[3].starts_with(frameOf("txtcon", 235))) << "the tap reached lesson 7's tile: " << got[3];
    EXPECT_TRUE(got[4].starts_with(frameOf("lessonmenu/current", 7))) << got[4];
    EXPECT_TRUE(got[5].starts_with(frameOf("lessonmovie", 7))) << got[5];
    // The card quotes the sentence shown: its text between the quotes is the sentence's.
    const std::string shownPrefix = "{\"path\":\"txtcon/sentence\",\"text\":\"";
    ASSERT_TRUE(got[7].starts_with(shownPrefix)) << got[7];
    const std::string sentence = got[7].substr(shownPrefix.size(), got[7].size() - shownPrefix.size() - 2);
    EXPECT_EQ(got[6], "{\"path\":\"Recordd/saysentence\",\"text\":\"\u201c" + sentence + "\u201d\"}");
}

}  // namespace
