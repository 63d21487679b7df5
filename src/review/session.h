// A review: the control "Review (N due)" on the main screen, shown while items are due, starts
// one; each due sentence is then shown in the conversation and said by its speaker, and the
// learner says it back with Say it (the take's verdict grades it) or taps "I knew it" or
// "Again"; a due quiz question is shown on the card as the learner read it in the quiz. Each
// answer moves the item's schedule; the review ends with the last item, with "Done", or when
// the learner takes the conversation elsewhere.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "review/kept_items.h"
#include "stage/script_book.h"

namespace review {

class Session;

std::shared_ptr<Session> makeSession(const behaviour::Services& services, std::shared_ptr<KeptItems> kept);
// The actions of the waits a review times its steps by.
void installSessionWaits(stage::ScriptBook& scripts, const std::shared_ptr<Session>& session);
// The main screen has come: wires the controls and shows the opener when items are due.
void startSession(stage::ClipRef holder, const std::shared_ptr<Session>& session);

// The kept items are read, once, as the course starts.
void loadItems(Session& session);
void takeJudged(Session& session, stage::Stage& stage, int sentence, speech::Verdict verdict);
void questionMarked(Session& session, stage::Stage& stage, int question, behaviour::QuizMark mark);
void sentenceShown(Session& session, stage::Stage& stage, int sentence);
// The pause selector's arrows came out or went back: the opener stands where they do.
void delaySelectorShown(Session& session, stage::Stage& stage, bool shown);

}  // namespace review
