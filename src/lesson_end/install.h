// Each lesson's end: when a lesson's last sentence has been said, a card over the main screen
// with the lesson's title and goal, its new words, how Say it went in the lesson and the
// sentences to practise again, with "Practise these" and "Next lesson". With the setting "Stop
// at each lesson's end" (kept with the learner's place) the conversation waits on the card;
// without it the card shows a few seconds while the conversation goes on.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace lesson_end {

void installLessonEnd(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract lessonEndContract(const content::Package& package);

}  // namespace lesson_end
