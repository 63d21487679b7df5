// The exit control's hover animation comes to rest on its hovered look and on its first
// frame; without these stops it would turn for ever from the moment it comes on the stage.
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

void installExitHover(stage::ScriptBook& scripts) {
    stage::FrameActions& exit = scripts.script(names::kExitName);
    exit.frame(names::kExitRest, [](stage::ClipRef self) { self.stop(); });
    exit.frame(names::kExitHovered, [](stage::ClipRef self) { self.stop(); });
}

}  // namespace vocabulary
