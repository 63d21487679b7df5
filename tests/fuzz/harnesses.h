// What every input to the loader and to the simulator must end in: a package that loads,
// passes or fails its check, and runs and draws without fault, or one clear error. Each
// harness takes one input and says what went wrong, "" when nothing did. The corpus test
// replays the kept inputs through them; the fuzzers (scripts/fuzz) search for new ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The input is a scene file, then after the first NUL byte a table file, of a small package
// whose package.course includes both.
std::string packageInput(const std::uint8_t* data, std::size_t size);

// The input is a simulator script, run line by line on the course package.
std::string commandsInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
