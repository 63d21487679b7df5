// The one check of a loaded package against everything the course's behaviour needs of it,
// run by `course-sim --check` and by the course at start-up.
#pragma once

#include <vector>

#include "content/package.h"
#include "platform/platform.h"

namespace course {

// Every problem, each at its file and line; none when the course can run on the package.
// The behaviour is installed on a scratch script book to learn which symbols it acts on; the
// platform is only held, never called.
std::vector<content::Problem> checkPackage(const content::Package& package, platform::Platform& platform);

}  // namespace course
