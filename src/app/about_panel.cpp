// The about panel: opened by `about`, closed by its exit control, which plays its hover
// animation as the pointer comes and goes. It leaves the conversation alone.
#include "app/install.h"
#include "app/names.h"
#include "behaviour/panels.h"
#include "stage/stage.h"

namespace app {

void installAboutPanel(stage::ScriptBook& scripts, const behaviour::Services& services) {
    behaviour::SimplePanel about;
    about.name = names::kAboutPanel;
    about.opener = names::kAboutButton;
    about.exit = names::kAboutExit;
    about.handlers = "exitt3";
    about.rest = names::kAboutRest;
    about.open = names::kAboutOpen;
    about.opens = [](stage::Stage& stage) { stage.at(names::kAboutPanel).playFrom(names::kAboutOpening); };
    // The frames after the open one are the panel's closing.
    about.closes = [](stage::Stage& stage) { stage.at(names::kAboutPanel).playFrom(names::kAboutOpen); };
    about.conversation = behaviour::OverConversation::RunsOn;
    behaviour::makePanel(scripts, services.controls, services.notices, services.panels, about);
}

}  // namespace app
