// The course: the behaviour of every subsystem installed on the loaded package and running
// on a platform. The hosts (the simulator and the real window) drive it through this class.
#pragma once

#include <memory>
#include <string_view>

#include "behaviour/services.h"
#include "speech/hearing.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace course {

class Course {
public:
    // Say it's takes are heard by `hearing` (the page's worker, say).
    Course(const content::Package& package, platform::Platform& platform, std::unique_ptr<speech::Hearing> hearing);
    // Say it's takes are heard in this process, on the platform's background jobs: only hosts
    // that link course_core (not course_logic alone) have this one.
    Course(const content::Package& package, platform::Platform& platform);

    // The root enters frame 1 and the start-up runs.
    void launch();
    // One tick of the frame clock (the package's frame rate).
    void tick();
    // A key-down on the stage; a handler that cancels the key's default is reported to the
    // platform, which otherwise carries the default out (the back key leaves).
    void keyDown(std::string_view key);

    stage::Stage& stage() { return *stage_; }
    const content::Package& package() const { return package_; }

private:
    const content::Package& package_;
    platform::Platform& platform_;
    behaviour::ControlHandlers controls_;
    behaviour::Notices notices_;
    behaviour::Panels panels_;
    behaviour::LearnerRecord record_;
    // Before the behaviour that holds it, so that it outlives it.
    std::unique_ptr<speech::Hearing> hearing_;
    stage::ScriptBook scripts_;
    std::unique_ptr<stage::Stage> stage_;
};

}  // namespace course
