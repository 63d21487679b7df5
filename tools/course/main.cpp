// course: the English course in its full-screen window.
//   course [--content DIR] [--narration DIR] [--windowed]
// A package that cannot be read, or lacks what the course needs, is refused before the
// course starts: every problem goes to standard error and the first ones to a message box.
// So is a machine it cannot be used on (too tight a memory limit, no fonts, no display).
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "course/package_check.h"
#include "environment_check.h"
#include "platform/sdl/error_box.h"
#include "window_loop.h"

namespace {

// A box shows a screenful; standard error has them all.
constexpr std::size_t kProblemsShown = 12;

int refuse(const std::string& folder, const std::vector<content::Problem>& problems, const std::string& verdict) {
    for (const content::Problem& problem : problems) std::cerr << problem.describe() << '\n';
    std::cerr << "course: the package " << folder << " " << verdict << '\n';
    std::string text = "The course package " + folder + " " + verdict + ":\n\n";
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) text += problems[i].describe() + '\n';
    if (problems.size() > kProblemsShown)
        text += "... and " + std::to_string(problems.size() - kProblemsShown) + " more, listed on standard error.\n";
    sdl::showErrorBox("English for Beginners cannot start", text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    window::fitMemoryToLimit();
    std::string content = COURSE_PACKAGE_DIR;
    std::string narration = COURSE_NARRATION_DIR;
    window::HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" || arg == "--narration") {
            if (i + 1 == argc) {
                std::cerr << "course: " << arg << " needs a folder\n"
                          << "usage: course [--content DIR] [--narration DIR] [--windowed]\n";
                return 2;
            }
            (arg == "--content" ? content : narration) = argv[++i];
        } else if (arg == "--windowed") {
            options.fullScreen = false;
        } else {
            std::cerr << "course: unknown argument \"" << arg << "\"\n"
                      << "usage: course [--content DIR] [--narration DIR] [--windowed]\n";
            return 2;
        }
    }
    if (const auto problem = window::memoryLimitProblem()) return window::refuseToRun(*problem);
    try {
        const content::Package package = content::loadPackage(content, {narration});
        const std::vector<content::Problem> problems = course::checkPackage(package);
        if (!problems.empty()) return refuse(content, problems, "lacks what the course needs");
        if (const auto problem = window::fontProblem()) return window::refuseToRun(*problem);
        return window::runCourse(package, options);
    } catch (const content::LoadError& error) {
        return refuse(content, error.problems(), "cannot be loaded");
    } catch (const std::bad_alloc&) {
        std::cerr << "course: out of memory while reading the package\n";
        return 1;
    }
}
