// Building the stage from the package with every subsystem's behaviour installed.
#include "course/course.h"

#include "course/subsystems.h"

namespace course {

Course::Course(const content::Package& package, platform::Platform& platform, std::unique_ptr<speech::Hearing> hearing)
    : package_(package), platform_(platform), hearing_(std::move(hearing)) {
    installBehaviour(scripts_,
                     behaviour::Services{platform_, package_, controls_, notices_, panels_, record_, *hearing_});
    stage_ = std::make_unique<stage::Stage>(package_.root(), scripts_, package_.frameRate);
}

void Course::launch() { stage_->launch(); }

void Course::tick() { stage_->tick(); }

void Course::keyDown(std::string_view key) {
    if (stage_->keyDown(key)) platform_.keyDefaultCancelled(key);
}

}  // namespace course
