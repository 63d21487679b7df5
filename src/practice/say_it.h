// Say it: the learner says the shown sentence into the microphone; the sentence is then said
// by its speaker and the learner's take played after it, while the recogniser judges the take
// off the logic thread. The judgement marks the sentence's words heard and missed and gives a
// verdict on the message line. Without a microphone, or without leave to use it, the message
// line says so and nothing else changes. The recogniser is read the first time Say it is
// tapped, never before.
#pragma once

#include <functional>
#include <memory>

#include "behaviour/services.h"
#include "practice/practice_state.h"
#include "practice/say_it_take.h"

namespace practice {

class SayIt;

// Makes the control's state and tells `state` how to hand it the model's end.
std::shared_ptr<SayIt> makeSayIt(const behaviour::Services& services, const std::shared_ptr<PracticeState>& state);
// Installs the control's resting frame.
void installSayIt(stage::ScriptBook& scripts);
// Wires the control and what cancels a take being recorded.
void wireSayIt(stage::ClipRef holder, const std::shared_ptr<SayIt>& sayIt);

// What role-play asks of Say it while it waits on one of the learner's lines: the take of that
// line, once judged, handed over with its samples; and neither the model said before it nor the
// take played after, since role-play moves on by itself. Every other take goes as before.
struct TakeHandOver {
    std::function<bool(int sentence)> wants;
    std::function<void(stage::Stage&, const SayItTake&, const speech::Judgement&)> judged;
};
void handTakesOver(SayIt& sayIt, TakeHandOver handOver);

}  // namespace practice
