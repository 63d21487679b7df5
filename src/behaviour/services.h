// What the behaviour of every subsystem may use besides the stage: the device and the
// loaded package (its settings and tables).
#pragma once

#include "behaviour/control_handlers.h"
#include "content/package.h"
#include "platform/platform.h"

namespace course {

struct Services {
    platform::Platform& platform;
    const content::Package& package;
    ControlHandlers& controls;
};

}  // namespace course
