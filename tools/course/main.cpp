// course: the English course in its full-screen window.
//   course [--content DIR] [--narration DIR] [--windowed]
#include <iostream>
#include <string>

#include "content/load_package.h"
#include "narration/recordings.h"
#include "platform/sdl/course_host.h"

int main(int argc, char** argv) {
    std::string content = COURSE_PACKAGE_DIR;
    std::string narration = COURSE_NARRATION_DIR;
    sdl::HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--narration") && i + 1 < argc) {
            (arg == "--content" ? content : narration) = argv[++i];
        } else if (arg == "--windowed") {
            options.fullScreen = false;
        } else {
            std::cerr << "course: unknown argument \"" << arg << "\"\n"
                      << "usage: course [--content DIR] [--narration DIR] [--windowed]\n";
            return 2;
        }
    }
    try {
        const content::Package package = content::loadPackage(content, {narration});
        // A recording that cannot be played is named now, before any window opens.
        const std::vector<content::Problem> problems = narration::checkNarrationSources(package);
        for (const content::Problem& problem : problems) std::cerr << problem.describe() << '\n';
        if (!problems.empty()) {
            std::cerr << "course: the narration of " << content << " has problems\n";
            return 1;
        }
        return sdl::runCourse(package, options);
    } catch (const content::LoadError& error) {
        for (const content::Problem& problem : error.problems()) std::cerr << problem.describe() << '\n';
        std::cerr << "course: the package " << content << " cannot be loaded\n";
        return 1;
    }
}
