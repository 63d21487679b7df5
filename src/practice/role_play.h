// Role-play: the learner takes one speaker's part in the shown lesson. The opener offers the
// lesson's speakers; once one is chosen, the course narrates the others' lines and, at each of
// the chosen speaker's lines, shows the line and waits for a take through Say it, judged as Say
// it judges. After the last line it plays the whole conversation back with the learner's takes
// where that speaker's lines were, then offers the lines to say again. The takes are held in
// memory only. "Stop role-play" ends it at any time, as does the learner taking the
// conversation elsewhere.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "practice/practice_state.h"
#include "practice/say_it.h"
#include "stage/script_book.h"

namespace practice {

class RolePlay;

std::shared_ptr<RolePlay> makeRolePlay(const behaviour::Services& services, const std::shared_ptr<PracticeState>& state,
                                       SayIt& sayIt);
// The holder's frame, which wires the opener as the main screen comes, the card's and the wait's.
void installRolePlay(stage::ScriptBook& scripts, const std::shared_ptr<RolePlay>& rolePlay);
// A sentence's narration has ended: true when it was a line role-play narrated, which it then
// follows on from itself.
bool rolePlayLineSaid(RolePlay& rolePlay, stage::ClipRef track, int sentence);

}  // namespace practice
