// A lesson choice, four steps on four clips: the conversation to the lesson's first sentence
// (whose action starts its narration), the pending pause ended, the other half's track
// silenced, and the vocabulary panel set, closed, on the lesson's section.
#include "conversation/delay.h"
#include "conversation/names.h"
#include "conversation/narration.h"
#include "lessons/install.h"
#include "lessons/names.h"
#include "stage/stage.h"
#include "vocabulary/names.h"

namespace lessons {

void chooseLesson(stage::Stage& stage, int lesson, const behaviour::Notices& notices) {
    stage.at(conversation::names::kConversation).stopAt(conversation::names::lessonLabel(lesson));
    conversation::cancelDelay(stage, notices);
    conversation::rewindTrack(stage, names::otherHalfTrack(lesson));
    stage.at(vocabulary::names::kPanel).stopAt(vocabulary::names::sectionLabel(lesson));
}

}  // namespace lessons
