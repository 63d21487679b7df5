/*
 * Hangs one handler, under one id, on the click of each pause-ending control and lesson item that
 * the stage can find, and passes over those it cannot.
 */
#include "practice/taken_over.h"

#include <string>

#include "practice/names.h"

namespace practice {

void onConversationTakenOver(stage::Stage& stage, std::string_view id, const stage::Handler& handler) {
    for (const std::string_view control : names::kPauseEnders)
        if (const auto clip = stage.find(control)) clip->on(stage::EventType::Click, std::string(id), handler);
    for (int lesson = 1; lesson <= lessons::names::kLessonCount; ++lesson)
        if (const auto item = stage.find(lessons::names::itemPath(lesson))) item->on(stage::EventType::Click, std::string(id), handler);
}

}  // namespace practice
