// Runs the course in its window: the frame clock at the package's frame rate, the events of
// the window, pointer, keyboard and touch, the sound device, and drawing what changed.
#pragma once

#include "content/package.h"

namespace window {

struct HostOptions {
    bool fullScreen = true;
};

// Runs until the course ends or the desktop asks the window to close; returns the exit code.
int runCourse(const content::Package& package, const HostOptions& options);

}  // namespace window
