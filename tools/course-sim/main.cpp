// course-sim: the course on the headless platform, driven by a script on standard input.
//   course-sim [--content DIR] [--narration DIR] [--profile DIR]   run the script, keeping the
//                                                                  learner's place in DIR
//   course-sim --check [--content DIR] [--narration DIR]          check the package, print every problem
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/load_package.h"
#include "course/package_check.h"
#include "simulator.h"
#include "text/utf8.h"

namespace {

struct Options {
    std::string content = COURSE_PACKAGE_DIR;
    std::string narration = COURSE_NARRATION_DIR;
    std::string profile;  // the learner's data folder; none: nothing is kept
    bool check = false;
};

int usage(const std::string& problem) {
    std::cerr << "course-sim: " << text::shownExcerpt(problem) << "\n"
              << "usage: course-sim [--check] [--content DIR] [--narration DIR] [--profile DIR] < script\n";
    return 2;
}

int check(const content::Package& package) {
    const auto problems = course::checkPackage(package);
    for (const content::Problem& problem : problems) std::cout << problem.describe() << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
                  << package.folder.string() << '\n';
        return 1;
    }
    std::cout << "ok: " << package.folder.string() << " holds everything the course needs\n";
    return 0;
}

int runScript(const content::Package& package, const std::string& profile) {
    std::unique_ptr<sim::Simulator> running;
    try {
        running = std::make_unique<sim::Simulator>(package, std::cout, profile);
    } catch (const std::logic_error&) {
        // The behaviour cannot be installed on this package; the check says why.
        for (const content::Problem& problem : course::checkPackage(package)) std::cerr << problem.describe() << '\n';
        std::cerr << "course-sim: the course cannot run on the package " << text::shown(package.folder.string())
                  << '\n';
        return 1;
    }
    sim::Simulator& simulator = *running;
    simulator.launch();
    std::string line;
    int lineNumber = 0;
    while (!simulator.exitCode() && std::getline(std::cin, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        try {
            simulator.run(line);
        } catch (const sim::ScriptError& error) {
            // Both cut short and made readable: a script line can be megabytes of any bytes.
            std::cerr << "course-sim: line " << lineNumber << ": " << text::shownExcerpt(error.what()) << ": "
                      << text::shownExcerpt(line) << '\n';
            return 2;
        }
    }
    if (const auto code = simulator.exitCode()) {
        std::cout << "{\"exit\":" << *code << "}" << std::endl;
        return *code;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--content" || arg == "--narration" || arg == "--profile") {
            if (i + 1 == argc) return usage(arg + " needs a folder");
            (arg == "--content" ? options.content : arg == "--narration" ? options.narration : options.profile) = argv[++i];
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    try {
        const content::Package package = content::loadPackage(options.content, {options.narration});
        return options.check ? check(package) : runScript(package, options.profile);
    } catch (const content::LoadError& error) {
        // The check reports on standard output like every other finding; a run, on its errors.
        std::ostream& report = options.check ? std::cout : std::cerr;
        for (const content::Problem& problem : error.problems()) report << problem.describe() << '\n';
        report << "course-sim: the package " << text::shown(options.content) << " cannot be loaded\n";
        return 1;
    }
}
