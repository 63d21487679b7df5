// Installs every part of the application shell.
#include "app/install.h"

namespace course {

void installShell(stage::ScriptBook& scripts, const Services& services) {
    installStartUp(scripts, services);
    installVolume(scripts, services);
    installAboutAndLinks(scripts, services);
}

}  // namespace course
