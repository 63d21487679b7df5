// The refusal of a sound file: which file, and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace audio {

class SoundError : public std::runtime_error {
public:
    SoundError(std::string file, std::string problem)
        : std::runtime_error(file + ": " + problem), file_(std::move(file)), problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string problem_;
};

}  // namespace audio
