// The course package, loaded once for every run of the random-use test.
#pragma once

#include "content/load_package.h"

namespace random_use {

inline const content::Package& package() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

}  // namespace random_use
