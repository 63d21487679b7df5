// Where the recogniser's model lies: Debian's US English model for pocketsphinx (package
// pocketsphinx-en-us), its acoustic model and its pronouncing dictionary.
#pragma once

#include <filesystem>

namespace speech {

struct ModelFiles {
    std::filesystem::path acoustic = "/usr/share/pocketsphinx/model/en-us/en-us";
    std::filesystem::path dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
};

// The rate the model was trained at: takes are brought to it before they are heard.
inline constexpr int kModelRate = 16000;

}  // namespace speech
