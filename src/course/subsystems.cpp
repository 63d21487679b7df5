// Every subsystem of the course, in one place.
#include "course/subsystems.h"

#include "app/install.h"
#include "conversation/install.h"
#include "recorder/install.h"

namespace course {

void installBehaviour(stage::ScriptBook& scripts, const Services& services) {
    app::installShell(scripts, services);
    conversation::installConversation(scripts, services);
    recorder::installRecorder(scripts, services);
}

std::vector<content::Contract> contentContracts(const content::Package& package) {
    return {app::shellContract(package), conversation::conversationContract(package), recorder::recorderContract(package)};
}

}  // namespace course
