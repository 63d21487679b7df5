// Installs every part of the application shell.
#include "app/install.h"

namespace app {

void installShell(stage::ScriptBook& scripts, const behaviour::Services& services) {
    installRootTimeline(scripts, services);
    installVolume(scripts, services);
    installAboutPanel(scripts, services);
    installLinks(services);
    installLessonMovie(scripts, services);
}

}  // namespace app
