// Known takes for Say it's tests: a text read by one of flite's voices, as the microphone
// would give it (mono floats at 44,100 a second), made when the test runs.
#pragma once

#include <string>
#include <vector>

namespace say_it {

enum class Voice { Kal16, Awb, Rms, Slt };

std::vector<float> spokenTake(const std::string& text, Voice voice);
// A second of quiet at both ends, as a learner leaves before and after speaking.
std::vector<float> withQuietAround(std::vector<float> take);

}  // namespace say_it
