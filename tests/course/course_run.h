// A run of the real course package on the headless platform, driven the way a learner uses
// it: taps on controls by their path, ticks of the frame clock, and reads of clips by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "course/course.h"
#include "content/load_package.h"
#include "platform/headless/headless_platform.h"

namespace course::testing {

// The root's controls by the names the behaviour gives them, as the tests tap them.
namespace root = behaviour::root;

// The course package of the repository, loaded once for the whole test program.
const content::Package& coursePackage();

class CourseRun {
public:
    CourseRun();
    // A run of another package (the course with other narration, say).
    explicit CourseRun(const content::Package& package);
    // A run that keeps the learner's place in `profileFolder`.
    CourseRun(const content::Package& package, const std::filesystem::path& profileFolder);

    void ticks(int count);
    // Ticks until the root stands on the main screen.
    void toMainScreen();
    bool click(std::string_view path);
    bool enter(std::string_view path);
    bool leave(std::string_view path);

    stage::ClipRef at(std::string_view path) { return course_.stage().at(path); }
    bool exists(std::string_view path) { return course_.stage().find(path).has_value(); }
    int frame(std::string_view path) { return at(path).currentFrame(); }
    bool playing(std::string_view path) { return at(path).isPlaying(); }
    bool visible(std::string_view path) { return at(path).visible(); }
    std::string label(std::string_view path);  // "" when the frame has none

    // Every platform call since the last take, joined by blanks.
    std::string calls();
    platform::HeadlessPlatform& platform() { return platform_; }
    Course& course() { return course_; }
    stage::Stage& stage() { return course_.stage(); }

private:
    platform::HeadlessPlatform platform_;
    Course course_;
};

}  // namespace course::testing
