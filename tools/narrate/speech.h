// Speech as a synthesiser gives it: the samples of a text with the time of every word.
#pragma once

#include <string>
#include <vector>

namespace narrate {

struct SpokenWord {
    std::string word;
    double start = 0;  // seconds from the start of the speech
    double end = 0;
};

struct Speech {
    int rate = 16000;
    std::vector<short> samples;  // mono
    std::vector<SpokenWord> words;
    // Silence inside the speech that keeps its length whatever the pace: the pauses in which
    // the learner repeats.
    double fixedSeconds = 0;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

}  // namespace narrate
