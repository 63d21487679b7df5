// Speech from flite's C library: a text in one of its voices, at a pitch and a pace, with the
// time of every word. flite keeps its voices in process-wide state, so a process speaks one
// text at a time; `narrate` runs one process per core instead of threads.
#pragma once

#include <string>
#include <vector>

#include "narration/voices.h"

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

// Registers the voices once per process.
void initialiseFlite();
// `stretch` multiplies the durations flite gives: 1 its natural pace, below 1 faster.
Speech speak(const std::string& text, const narration::VoiceChoice& choice, double stretch);

}  // namespace narrate
