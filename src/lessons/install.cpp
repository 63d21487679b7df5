// Installs every part of the lesson menu.
#include "lessons/install.h"

namespace lessons {

void installLessons(stage::ScriptBook& scripts, const course::Services& services) {
    installMenu(scripts, services.notices);
    installItemHover(scripts);
}

}  // namespace lessons
