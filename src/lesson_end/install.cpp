/*
 * Builds a card, held by a shared_ptr as both calls on it need, and leaves it owned by the frame
 * actions that install registers.
 */
#include "lesson_end/install.h"

#include <memory>

#include "lesson_end/card.h"

namespace lesson_end {

void installLessonEnd(stage::ScriptBook& scripts, const behaviour::Services& services) {
    const auto card = std::make_shared<LessonEndCard>(services.notices, services.record,
                                                      readCourseFacts(services.package));
    card->listen();
    card->install(scripts);
}

}  // namespace lesson_end
