// Known takes for Say it's tests: a text read by one of flite's voices, as the microphone
// would give it (mono floats at 44,100 a second), made when the test runs.
#pragma once

#include <string>
#include <vector>

namespace say_it {

// Kal (flite's 8 kHz diphone voice) is one the narration never speaks in.
enum class Voice { Kal16, Awb, Rms, Slt, Kal };

std::vector<float> spokenTake(const std::string& text, Voice voice);
// A second of quiet at both ends, as a learner leaves before and after speaking.
std::vector<float> withQuietAround(std::vector<float> take);
// `seconds` of white noise at `level` (peak), the same every time.
std::vector<float> noiseTake(double seconds, float level);

}  // namespace say_it
