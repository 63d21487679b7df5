// The course package loaded once, and the learner's operations on one run of it.
#include "course/course_run.h"

#include "stage/stage.h"

namespace course::testing {

// The package is loaded on the first call and shared by reference afterwards, so runs in one
// program do not load it again. If loading throws, the static stays unset and the next call tries
// once more.
const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

CourseRun::CourseRun() : CourseRun(coursePackage()) {}

CourseRun::CourseRun(const content::Package& package) : CourseRun(package, {}) {}

namespace {

// Returning the platform lets the profile folder be set inside the initializer list, before the
// course is constructed with it. This relies on platform_ being declared ahead of course_.
platform::HeadlessPlatform& withProfile(platform::HeadlessPlatform& platform, const std::filesystem::path& folder) {
    platform.setProfileFolder(folder);
    return platform;
}

}  // namespace

CourseRun::CourseRun(const content::Package& package, const std::filesystem::path& profileFolder)
    : course_(package, withProfile(platform_, profileFolder)) {
    course_.launch();
}

void CourseRun::ticks(int count) {
    for (int i = 0; i < count; ++i) course_.tick();
}

// Returns at once if the root is already on frame 201 or later.
void CourseRun::toMainScreen() {
    while (frame("") < 201) course_.tick();
}

// A path that finds no clip gives false, without reaching the stage's click.
bool CourseRun::click(std::string_view path) {
    auto clip = course_.stage().find(path);
    return clip && course_.stage().click(*clip);
}

bool CourseRun::enter(std::string_view path) {
    auto clip = course_.stage().find(path);
    return clip && course_.stage().pointerEnter(*clip);
}

bool CourseRun::leave(std::string_view path) {
    auto clip = course_.stage().find(path);
    return clip && course_.stage().pointerLeave(*clip);
}

std::string CourseRun::label(std::string_view path) {
    const auto current = at(path).currentLabel();
    return current ? std::string(*current) : std::string();
}

// Taking the calls empties the record, so a second call straight after gives "".
std::string CourseRun::calls() {
    std::string joined;
    for (const std::string& call : platform_.takeCalls()) joined += (joined.empty() ? "" : " ") + call;
    return joined;
}

}  // namespace course::testing
