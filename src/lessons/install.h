// The lesson menu's behaviour: ten items that point the conversation, the narration tracks
// and the vocabulary panel at the start of one lesson.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace lessons {

void installLessons(stage::ScriptBook& scripts, const behaviour::Services& services);
// What the menu needs of the content.
content::Contract lessonsContract(const content::Package& package);

// The parts, each in its own file.
void installMenu(stage::ScriptBook& scripts, const behaviour::Notices& notices);
void installItemHover(stage::ScriptBook& scripts);
// The mark of the current lesson, moved by every sentence shown.
void installCurrentLesson(stage::ScriptBook& scripts, behaviour::Notices& notices);

// Points the conversation, the delay, the other half's track and the vocabulary panel at
// the start of `lesson`, in that order.
void chooseLesson(stage::Stage& stage, int lesson, const behaviour::Notices& notices);

}  // namespace lessons
