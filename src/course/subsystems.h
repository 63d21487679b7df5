// The one list of the course's subsystems: each installs its behaviour on the symbols it owns
// and declares what it needs of the content.
#pragma once

#include <vector>

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace course {

void installBehaviour(stage::ScriptBook& scripts, const behaviour::Services& services);
std::vector<content::Contract> contentContracts(const content::Package& package);

}  // namespace course
