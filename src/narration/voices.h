// The voice of each speaker, from the package's `voices` table (speaker, voice, pitch, pace):
// a course maker changes who sounds how without touching code.
//
//   voice  one of the synthesiser's voices: slt (a woman), rms, awb, kal16 (men)
//   pitch  the mean of the voice's fundamental frequency, in Hz
//   pace   1 is the voice's own pace; 1.2 speaks 20 % slower, 0.9 10 % faster
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package.h"
#include "narration/segment.h"

namespace narration {

inline constexpr const char* kVoicesTable = "voices";

struct VoiceChoice {
    std::string voice;
    double pitch = 0;
    double pace = 1;
};

struct VoiceTable {
    std::map<std::string, VoiceChoice> bySpeaker;
    std::vector<content::Problem> problems;
};

// `known`: the voices the synthesiser offers.
VoiceTable readVoices(const content::Package& package, const std::vector<std::string>& known);
// A problem for every segment whose speaker has no voice.
void checkSpeakers(const VoiceTable& voices, const std::vector<Segment>& segments,
                   std::vector<content::Problem>& problems);

}  // namespace narration
