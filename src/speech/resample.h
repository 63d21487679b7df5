// Bringing a take from the microphone's rate to the recogniser's: mono floats to 16-bit
// samples at kModelRate.
#pragma once

#include <span>
#include <vector>

namespace speech {

std::vector<short> toModelRate(std::span<const float> samples, double rate);

}  // namespace speech
