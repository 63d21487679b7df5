// The voices `narrate` can speak in, by synthesiser: flite's English voices, as Debian ships them
// with flite, and RHVoice's free English voices (clb and slt women, bdl and alan men). Kept apart
// from the synthesisers themselves so that the package check needs no speech library.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace narration {

inline constexpr const char* kDefaultSynthesiser = "flite";

inline std::map<std::string, std::vector<std::string>> synthesiserVoiceNames() {
    return {{"flite", {"slt", "rms", "awb", "kal16"}}, {"rhvoice", {"clb", "slt", "bdl", "alan"}}};
}

}  // namespace narration
