// The real course on machines where it cannot be used: SDL's offscreen and dummy video drivers
// asked for by name, no font that draws its letters, a memory limit too small for it. Each
// ends the course at once with one line on standard error saying why and exit code 1, rather
// than running unseen, drawing every text as boxes, or dying with a library's message.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/course_reference.h"
#include "e2e/within.h"
#include "e2e/x_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kCourse = std::string(COURSE_BINARY_DIR) + "/tools/course/course";

// AddressSanitizer reserves terabytes of address space for itself: under it a memory limit
// stops the program before it starts, so those cases are for the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

struct Ended {
    std::string output;  // standard output and standard error
    int status = -1;     // 124: still running when the time was up
};

// Runs `command` through the shell with `display`, giving it 20 seconds.
Ended run(const std::string& command, const std::string& display) {
    const std::string data = ::testing::TempDir() + "course-unusable-" + std::to_string(getpid());
    const std::string line = "env DISPLAY=" + display + " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + data +
                             " timeout 20 sh -c '" + command + "' 2>&1 < /dev/null";
    Ended ended;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return ended;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) ended.output += buffer;
    const int status = pclose(pipe);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    fs::remove_all(data);
    return ended;
}

// A font configuration that names no font folder: fontconfig finds no font at all.
std::string emptyFontConfiguration() {
    const fs::path folder = fs::path(::testing::TempDir()) / ("no-fonts-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                         << "<fontconfig><cachedir>" << (folder / "cache").string()
                                         << "</cachedir></fontconfig>\n";
    return (folder / "fonts.conf").string();
}

TEST(UnusableMachine, EachSaysWhyInOneLineAndEndsWithCodeOne) {
    XServer server(640, 360);
    ASSERT_TRUE(server.ready());
    const std::string fonts = emptyFontConfiguration();
    struct Case {
        const char* name;
        std::string command;
        std::string display;
        const char* said;
        bool limitsMemory = false;
    };
    const Case cases[] = {
        {"offscreen video, no display", "SDL_VIDEODRIVER=offscreen exec " + kCourse, "",
         "course: SDL_VIDEODRIVER=offscreen shows nothing and takes no input: there is no display to show the "
         "course on"},
        {"dummy video, no display", "SDL_VIDEODRIVER=dummy exec " + kCourse, "",
         "course: SDL_VIDEODRIVER=dummy shows nothing and takes no input: there is no display to show the course on"},
        {"offscreen video beside a display", "SDL_VIDEODRIVER=offscreen exec " + kCourse, server.name(),
         "course: SDL_VIDEODRIVER=offscreen shows nothing and takes no input"},
        {"dummy video beside a display", "SDL_VIDEODRIVER=dummy exec " + kCourse, server.name(),
         "course: SDL_VIDEODRIVER=dummy shows nothing and takes no input"},
        {"no fonts", "FONTCONFIG_FILE=" + fonts + " exec " + kCourse, server.name(),
         "course: no font on this machine draws the course's letters"},
        {"a memory limit of 100 MB", "ulimit -v 102400 && exec " + kCourse, server.name(),
         "course: the memory limit (ulimit -v) of 100 MB is too small: the course needs at least 256 MB", true},
        // Below about 40 MB the system cannot even load the course's libraries.
        {"a memory limit of 64 MB", "ulimit -v 65536 && exec " + kCourse, server.name(),
         "course: the memory limit (ulimit -v) of 64 MB is too small", true},
        {"a memory limit just short", "ulimit -v 262143 && exec " + kCourse, server.name(),
         "course: the memory limit (ulimit -v) of 255 MB is too small", true},
    };
    for (const Case& k : cases) {
        if (k.limitsMemory && kUnderAddressSanitizer) continue;
        SCOPED_TRACE(k.name);
        const Ended ended = run(k.command, k.display);
        EXPECT_EQ(ended.status, 1) << "124 would mean it ran on until the time was up\n" << ended.output;
        // A sanitized build adds the leak checker's summary after the program's own output.
        const std::size_t summary = ended.output.find("\n-----");
        const std::string said = summary == std::string::npos ? ended.output : ended.output.substr(0, summary + 1);
        EXPECT_EQ(said.rfind(k.said, 0), 0u) << ended.output;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, and nothing else:\n" << ended.output;
    }
    fs::remove_all(fs::path(fonts).parent_path());
}

// The least limit the course accepts is one it runs in: it reaches its main screen and ends
// when the desktop closes it.
TEST(UnusableMachine, UnderTheLeastMemoryLimitItAcceptsTheCourseRuns) {
    if (kUnderAddressSanitizer) GTEST_SKIP() << "a memory limit stops AddressSanitizer itself";
    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready());
    CourseReference reference;
    const Screenshot sentenceOne = reference.draw();
    Process course({"/bin/sh", "-c", "ulimit -v 262144 && exec " + kCourse}, server.name());
    EXPECT_TRUE(within(40, [&] { return sameIn(server.screenshot(), sentenceOne, StageBox{60, 450, 1220, 530}); }))
        << "the main screen did not appear: see " << keep(server.screenshot(), "least-memory");
    ASSERT_TRUE(course.running());
    ASSERT_TRUE(server.requestClose(course.pid()));
    EXPECT_EQ(course.waitForExit(10), 0);
}

}  // namespace
}  // namespace e2e
