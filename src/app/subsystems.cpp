// Every subsystem of the course, in one place.
#include "app/subsystems.h"

namespace course {

void installBehaviour(stage::ScriptBook&, const Services&) {}

std::vector<content::Contract> contentContracts() { return {}; }

}  // namespace course
