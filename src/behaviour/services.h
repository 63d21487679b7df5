// What the behaviour of every subsystem may use besides the stage: the device, the loaded
// package (its settings and tables), the root controls' handlers, the notices that owners of
// a change raise and others hear, the panels over the main screen, what the learner has shown
// they know, and what hears a take said for Say it.
#pragma once

#include "behaviour/control_handlers.h"
#include "behaviour/learner_record.h"
#include "behaviour/notices.h"
#include "behaviour/panels.h"
#include "content/package.h"
#include "platform/platform.h"
#include "speech/hearing.h"

namespace behaviour {

struct Services {
    platform::Platform& platform;
    const content::Package& package;
    ControlHandlers& controls;
    Notices& notices;
    Panels& panels;
    LearnerRecord& record;
    speech::Hearing& hearing;
};

}  // namespace behaviour
