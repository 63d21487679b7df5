// The contracts of every subsystem, and every symbol that carries behaviour.
#include "course/package_check.h"

#include <stdexcept>

#include "course/subsystems.h"
#include "narration/recordings.h"
#include "platform/headless/headless_platform.h"

namespace course {

namespace {

// The check installs the behaviour but runs none of it: no take is ever heard.
class NoHearing : public speech::Hearing {
public:
    void getReady(std::vector<speech::Pronunciation>, std::function<void()>) override {}
    void judge(speech::SpokenTake, speech::HearingAnswer) override {}
};

}  // namespace

std::vector<content::Problem> checkPackage(const content::Package& package) {
    platform::HeadlessPlatform platform;
    stage::ScriptBook scripts;
    behaviour::ControlHandlers controls;
    behaviour::Notices notices;
    behaviour::Panels panels;
    behaviour::LearnerRecord record;
    NoHearing hearing;
    try {
        installBehaviour(scripts, behaviour::Services{platform, package, controls, notices, panels, record, hearing});
    } catch (const std::logic_error& clash) {
        // Two parts of the behaviour act on one frame of one symbol only when the package names
        // as its root a symbol that another part drives too.
        const auto origin = package.symbolOrigins.find(package.rootSymbol);
        return {{origin != package.symbolOrigins.end() ? origin->second : content::SourceLocation{"package.course", 0},
                 "the root `" + package.rootSymbol + "` is a symbol the course also drives elsewhere (" +
                     clash.what() + "); the root needs a symbol of its own"}};
    }
    std::vector<content::ScriptedSymbol> scripted;
    for (const std::string& name : scripts.symbolNames()) scripted.push_back({name, scripts.find(name)->lastFrame()});
    std::vector<content::Problem> problems = content::checkContracts(package, contentContracts(package), scripted);
    // The narration's sources: its segments, their voices, and the recordings that replace them.
    const std::vector<content::Problem> narration = narration::checkNarrationSources(package);
    problems.insert(problems.end(), narration.begin(), narration.end());
    return problems;
}

}  // namespace course
