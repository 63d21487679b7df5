// Installs every part of the lesson menu.
#include "lessons/install.h"

namespace lessons {

void installLessons(stage::ScriptBook& scripts, const behaviour::Services& services) {
    installMenu(scripts, services.notices);
    installItemHover(scripts);
    installCurrentLesson(scripts, services.notices);
}

}  // namespace lessons
