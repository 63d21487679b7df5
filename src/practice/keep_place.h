// Keep your place: the sentence last shown, the delay setting, the text's colour and
// visibility, the volume, the practice settings (with "Stop at each lesson's end"), the
// lessons heard to their end and the learner's record (the quiz's marks and typed answers),
// kept in the learner's data folder across runs. A fresh start still shows sentence 1; a "continue"
// control, shown when there is a place to return to, goes back to it. The main screen shows
// where the learner stands in the lesson ("Sentence 12 of 43") and ticks the lessons heard.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "practice/practice_state.h"
#include "stage/script_book.h"

namespace practice {

class KeptPlace;

// Makes the kept place, read as the course starts (a damaged file then set aside) into the
// place and the learner's record, and listens for the sentences shown.
std::shared_ptr<KeptPlace> makeKeptPlace(const behaviour::Services& services,
                                         const std::shared_ptr<PracticeState>& state);
// The main screen has come: restores the settings, offers the place and wires what changes it.
void startKeepingPlace(stage::ClipRef holder, const std::shared_ptr<KeptPlace>& kept);
// The sentence's narration has ended: the last of a lesson marks the lesson heard.
void sentenceHeard(stage::Stage& stage, int sentence, KeptPlace& kept);

}  // namespace practice
