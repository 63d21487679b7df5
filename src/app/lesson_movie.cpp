// The lesson movie and its two steppers, which move it a frame back or on.
#include "app/install.h"
#include "app/names.h"
#include "stage/stage.h"

namespace app {

void installLessonMovie(stage::ScriptBook& scripts, const behaviour::Services& services) {
    using stage::Event;
    using stage::EventType;
    // `lessonmovie` holds still on its first frame until it is first stepped.
    scripts.script(names::kLessonMovie).frame(1, [](stage::ClipRef self) { self.stop(); });
    services.controls.provide(names::kLessonMoviePrevious, EventType::Click,
                              [](const Event& e) { e.current.stage().at(names::kLessonMovie).prevFrame(); });
    services.controls.provide(names::kLessonMovieNext, EventType::Click,
                              [](const Event& e) { e.current.stage().at(names::kLessonMovie).nextFrame(); });
}

}  // namespace app
