// The one check of a loaded package against everything the course's behaviour needs of it,
// run by `course-sim --check` and by the course at start-up.
#pragma once

#include <vector>

#include "content/package.h"

namespace course {

// Every problem, each at its file and line; none when the course can run on the package.
// The behaviour is installed on a scratch script book, with a recording platform that nothing
// calls, to learn which symbols it acts on.
std::vector<content::Problem> checkPackage(const content::Package& package);

}  // namespace course
