// A fresh folder under the system's temporary folder for one test, unique to this process so
// that test runs of several build trees at once do not meet.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace audio::testing {

inline std::filesystem::path scratchFolder(const std::string& purpose) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("audio_" + purpose + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace audio::testing
