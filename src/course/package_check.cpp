// The contracts of every subsystem, and every symbol that carries behaviour.
#include "course/package_check.h"

#include "course/subsystems.h"
#include "platform/headless/headless_platform.h"

namespace course {

std::vector<content::Problem> checkPackage(const content::Package& package) {
    platform::HeadlessPlatform platform;
    stage::ScriptBook scripts;
    ControlHandlers controls;
    installBehaviour(scripts, Services{platform, package, controls});
    std::vector<content::ScriptedSymbol> scripted;
    for (const std::string& name : scripts.symbolNames()) scripted.push_back({name, scripts.find(name)->lastFrame()});
    return content::checkContracts(package, contentContracts(package), scripted);
}

}  // namespace course
