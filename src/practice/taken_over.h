// The controls that take the conversation over from the practice tools: play, stop, pause,
// next, previous, the openers of the panels and the lesson items. Each ends a pending pause,
// so each ends what the practice tools were waiting for too: the wait to repeat, a take of
// Say it. They are the other subsystems' controls; the practice tools only listen.
#pragma once

#include <string_view>

#include "stage/events.h"
#include "stage/stage.h"

namespace practice {

// Wires `handler` as `id` on every such control on the stage, after the control's own.
void onConversationTakenOver(stage::Stage& stage, std::string_view id, const stage::Handler& handler);

}  // namespace practice
