// The real course on machines that lack a device: with no display it says so and ends with a
// non-zero code instead of running unseen; with no sound it says so and runs on, silent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "e2e/x_server.h"

namespace e2e {
namespace {

// Runs the built course as a separate process with one device taken away through its environment,
// then judges it by its messages and how it ends. The display cases run to completion through a
// pipe; the sound case runs on a private X server while its error output is read from a file.
const std::string kCourse = std::string(COURSE_BINARY_DIR) + "/tools/course/course --windowed";

// A file that can't be opened gives an empty string, so the sound test can poll before the shell
// has created it.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MissingDevices, WithNoDisplayTheCourseSaysSoAndEnds) {
    struct Case {
        const char* name;
        const char* display;  // nullptr: not set
        const char* said;
    };
    for (const Case& k : {Case{"no DISPLAY", nullptr, "DISPLAY is not set"},
                          Case{"a DISPLAY no server answers", ":93", "DISPLAY :93 cannot be reached"}}) {
        SCOPED_TRACE(k.name);
        // Either form fits straight after "env": an assignment sets the variable, while -u removes
        // one inherited from the test's own environment.
        const std::string environment = k.display ? std::string("DISPLAY=") + k.display : "-u DISPLAY";
        // Error output is merged into the pipe, as popen passes on only standard output.
        const std::string command = "env " + environment + " SDL_AUDIODRIVER=dummy timeout 20 " + kCourse + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        // The exit code can be read from pclose's status only if the process ended normally.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "124 would mean it ran on unseen until the timeout";
        EXPECT_NE(output.find("there is no display to show the course on"), std::string::npos) << output;
        EXPECT_NE(output.find(k.said), std::string::npos) << output;
    }
}

TEST(MissingDevices, WithNoSoundTheCourseSaysSoAndRunsOn) {
    XServer server(640, 360);
    ASSERT_TRUE(server.ready());
    const std::filesystem::path said =
        std::filesystem::temp_directory_path() / ("course-no-sound-" + std::to_string(getpid()) + ".txt");
    // With exec the course takes over the shell's process, so the pid asked to close below is the
    // course's own.
    Process course({"/bin/sh", "-c", "SDL_AUDIODRIVER=nosuchdriver exec " + kCourse + " 2>" + said.string()},
                   server.name());
    std::string output;
    // Waits up to 100 times 100 ms, about ten seconds, and stops as soon as the message appears.
    for (int i = 0; i < 100 && output.find("no sound") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        output = readFile(said);
    }
    EXPECT_NE(output.find("no sound"), std::string::npos) << output;
    EXPECT_NE(output.find("the course runs on without sound"), std::string::npos) << output;
    EXPECT_TRUE(course.running()) << "the course runs on";
    ASSERT_TRUE(server.requestClose(course.pid()));
    EXPECT_EQ(course.waitForExit(10), 0);
    std::filesystem::remove(said);
}

}  // namespace
}  // namespace e2e
