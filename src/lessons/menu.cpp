// The menu's first frame: it holds still there and wires its ten items, each of which plays
// its hover animation as the pointer comes and goes and chooses its lesson when tapped.
#include "lessons/install.h"
#include "lessons/names.h"
#include "stage/stage.h"

namespace lessons {

void installMenu(stage::ScriptBook& scripts, const behaviour::Notices& notices) {
    using stage::Event;
    using stage::EventType;
    scripts.script(names::kMenu).frame(names::kMenuFrame, [&notices](stage::ClipRef self) {
        self.stop();
        for (int lesson = 1; lesson <= names::kLessonCount; ++lesson) {
            stage::ClipRef item = self.child(names::itemName(lesson));
            item.setHandCursor(true);
            item.on(EventType::PointerEnter, "lesson.hover", [](const Event& e) { e.current.play(); });
            item.on(EventType::PointerLeave, "lesson.hover", [](const Event& e) { e.current.play(); });
            item.on(EventType::Click, "lesson.choose",
                    [lesson, &notices](const Event& e) { chooseLesson(e.current.stage(), lesson, notices); });
        }
    });
}

}  // namespace lessons
