// What hears a learner's take for Say it: a recogniser somewhere (on a thread of this process,
// or in a page's worker) that is got ready while the learner speaks and then judges takes one
// at a time, in order, each answer arriving later on the logic thread. Say it knows only this;
// the host chooses where the recogniser runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "speech/judge.h"
#include "speech/pronunciation.h"

namespace speech {

struct SpokenTake {
    std::shared_ptr<const std::vector<float>> samples;  // mono
    double rate = 0;                                    // samples a second
    std::vector<std::string> sentence;                  // its words as written
};

// The judgement, or nullopt when the recogniser cannot listen (its model cannot be read, or
// the take cannot be heard).
using HearingAnswer = std::function<void(std::optional<Judgement>)>;

class Hearing {
public:
    virtual ~Hearing() = default;
    // Starts reading the recogniser with `taught` (the words its dictionary lacks), the first
    // time only; `cannotListen` runs on the logic thread if it cannot be read.
    virtual void getReady(std::vector<Pronunciation> taught, std::function<void()> cannotListen) = 0;
    // Judges `take`; `answer` runs on the logic thread once, after every earlier take's.
    virtual void judge(SpokenTake take, HearingAnswer answer) = 0;
};

}  // namespace speech
