// The practice tools beside the conversation: short cuts on a desktop keyboard to the main
// screen's controls, held by the clip `practice` on the main screen.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace practice {

void installPractice(stage::ScriptBook& scripts, const course::Services& services);
content::Contract practiceContract(const content::Package& package);

}  // namespace practice
