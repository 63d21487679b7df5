// The voices `narrate` can speak in: flite's English voices, as Debian ships them. Kept apart
// from the synthesiser itself so that the package check needs no speech library.
#pragma once

#include <string>
#include <vector>

namespace narration {

inline std::vector<std::string> synthesiserVoiceNames() { return {"slt", "rms", "awb", "kal16"}; }

}  // namespace narration
