// The voice of each speaker, from the package's `voices` table (speaker, synthesiser, voice,
// pitch, pace): a course maker changes who sounds how without touching code.
//
//   synthesiser  flite or rhvoice; a table without the column speaks in flite
//   voice  one of that synthesiser's voices (narration/synthesiser_voices.h)
//   pitch  the mean of the voice's fundamental frequency, in Hz
//   pace   1 is the voice's own pace; 1.2 speaks 20 % slower, 0.9 10 % faster
//   formants  optional: 1 the voice's own; 1.15 raises its resonances 15 %, a child's voice
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package.h"
#include "narration/segment.h"

namespace narration {

inline constexpr const char* kVoicesTable = "voices";

struct VoiceChoice {
    std::string synthesiser = "flite";
    std::string voice;
    double pitch = 0;
    double pace = 1;
    double formants = 1;
};

struct VoiceTable {
    std::map<std::string, VoiceChoice> bySpeaker;
    std::vector<content::Problem> problems;
};

// `known`: the voices each synthesiser offers.
VoiceTable readVoices(const content::Package& package, const std::map<std::string, std::vector<std::string>>& known);
// A problem for every segment whose speaker has no voice.
void checkSpeakers(const VoiceTable& voices, const std::vector<Segment>& segments,
                   std::vector<content::Problem>& problems);

}  // namespace narration
