// Scripts of random use kept with the answers course-sim gave them (recorded/seed-N.script and
// seed-N.answers; course-sim --narration EMPTY_FOLDER < script): the simulator must still give
// them byte for byte, and so must a run that skips the quiet ticks as the window does. A change
// that means to change the course's behaviour records them again with course-sim.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "random_use_package.h"
#include "simulator.h"

namespace {

const std::filesystem::path kRecorded = COURSE_SOURCE_DIR "/tests/random_use/recorded";

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The script's answers as course-sim gives them; with `skipQuiet`, every `tick N` skips the
// quiet ticks at once and ticks the others.
std::string answersTo(const std::string& script, bool skipQuiet) {
    std::ostringstream answers;
    sim::Simulator simulator(random_use::package(), answers);
    simulator.launch();
    std::istringstream lines(script);
    std::string line;
    while (!simulator.exitCode() && std::getline(lines, line)) {
        if (line.empty() || line.front() == '#') continue;
        if (!skipQuiet || !line.starts_with("tick")) {
            simulator.run(line);
            continue;
        }
        const long count = line.size() > 5 ? std::stol(line.substr(5)) : 1;
        simulator.platform().finishBackgroundWork();
        for (long done = 0; done < count && !simulator.exitCode();) {
            done += static_cast<long>(simulator.course().stage().skipQuietTicks(count - done));
            if (done < count) {
                simulator.course().tick();
                ++done;
            }
        }
    }
    if (const auto code = simulator.exitCode()) answers << "{\"exit\":" << *code << "}\n";
    return answers.str();
}

TEST(RecordedUse, TheSimulatorGivesTheRecordedAnswersTickingOrSkippingQuietTicks) {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(kRecorded))
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    ASSERT_FALSE(scripts.empty()) << "no recorded scripts in " << kRecorded;
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const std::string recorded = contentOf(std::filesystem::path(script).replace_extension(".answers"));
        ASSERT_FALSE(recorded.empty()) << "no answers recorded beside the script";
        const std::string lines = contentOf(script);
        EXPECT_EQ(answersTo(lines, false), recorded);
        EXPECT_EQ(answersTo(lines, true), recorded);
    }
}

}  // namespace
