// A word the recogniser's dictionary lacks, as the course says it.
#pragma once

#include <string>

namespace speech {

struct Pronunciation {
    std::string word;    // dictionary spelling
    std::string phones;  // the model's phones, blank-separated
};

}  // namespace speech
