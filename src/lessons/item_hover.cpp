// An item's hover animation comes to rest on its hovered look and on its first frame; without
// these stops every item would move for ever from the moment the menu comes on the stage.
#include "lessons/install.h"
#include "lessons/names.h"

namespace lessons {

void installItemHover(stage::ScriptBook& scripts) {
    for (int lesson = 1; lesson <= names::kLessonCount; ++lesson) {
        stage::FrameActions& item = scripts.script(names::itemName(lesson));
        item.frame(names::kItemRest, [](stage::ClipRef self) { self.stop(); });
        item.frame(names::kItemHovered, [](stage::ClipRef self) { self.stop(); });
    }
}

}  // namespace lessons
