// Where the panels over the main screen stand, as the practice tools see them: a panel that is
// out (opening, open or closing) lies over the controls of the main screen, so neither a key
// nor a tap that reaches one of them by another way may act there.
#pragma once

#include "stage/stage.h"

namespace practice {

bool anyPanelOut(stage::Stage& stage);
// The vocabulary panel stands open on one of its sections.
bool vocabularyOpen(stage::Stage& stage);

}  // namespace practice
