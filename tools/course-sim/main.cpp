// course-sim: the course on the headless platform, driven by a script on standard input.
//   course-sim [--content DIR] [--narration DIR]          run the script
//   course-sim --check [--content DIR] [--narration DIR]  check the package, print every problem
#include <iostream>
#include <string>

#include "app/subsystems.h"
#include "content/contract.h"
#include "content/load_package.h"
#include "narration/recordings.h"
#include "simulator.h"

namespace {

struct Options {
    std::string content = COURSE_PACKAGE_DIR;
    std::string narration = COURSE_NARRATION_DIR;
    bool check = false;
};

int usage(const std::string& problem) {
    std::cerr << "course-sim: " << problem << "\n"
              << "usage: course-sim [--check] [--content DIR] [--narration DIR] < script\n";
    return 2;
}

int check(const content::Package& package) {
    stage::ScriptBook scripts;
    platform::HeadlessPlatform platform;
    course::ControlHandlers controls;
    course::installBehaviour(scripts, course::Services{platform, package, controls});
    std::vector<content::ScriptedSymbol> scripted;
    for (const std::string& name : scripts.symbolNames()) scripted.push_back({name, scripts.find(name)->lastFrame()});
    auto problems = content::checkContracts(package, course::contentContracts(package.rootSymbol), scripted);
    // The narration's sources: segments, voices, recordings.
    const std::vector<content::Problem> narration = narration::checkNarrationSources(package);
    problems.insert(problems.end(), narration.begin(), narration.end());
    for (const content::Problem& problem : problems) std::cout << problem.describe() << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
                  << package.folder.string() << '\n';
        return 1;
    }
    std::cout << "ok: " << package.folder.string() << " holds everything the course needs\n";
    return 0;
}

int runScript(const content::Package& package) {
    sim::Simulator simulator(package, std::cout);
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
            std::cerr << "course-sim: line " << lineNumber << ": " << error.what() << ": " << line << '\n';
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
        } else if ((arg == "--content" || arg == "--narration") && i + 1 < argc) {
            (arg == "--content" ? options.content : options.narration) = argv[++i];
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    try {
        const content::Package package = content::loadPackage(options.content, {options.narration});
        return options.check ? check(package) : runScript(package);
    } catch (const content::LoadError& error) {
        // The check reports on standard output like every other finding; a run, on its errors.
        std::ostream& report = options.check ? std::cout : std::cerr;
        for (const content::Problem& problem : error.problems()) report << problem.describe() << '\n';
        report << "course-sim: the package " << options.content << " cannot be loaded\n";
        return 1;
    }
}
