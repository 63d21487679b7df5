// What the course promises after any command a learner can give, checked from what stands on
// the stage and what the device was asked for.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "stage/stage.h"

namespace random_use {

class Promises {
public:
    // Checks the course after `line` was carried out with `answer` as its answer: "" when
    // every promise holds, else the one broken.
    std::string check(stage::Stage& stage, const platform::HeadlessPlatform& device, std::string_view line,
                      std::string_view answer);

    // The named states the checks found the course in, with how many commands left it in
    // each: a run that never reached a state checked none of its promises.
    const std::map<std::string, long>& statesSeen() const { return seen_; }

private:
    std::string conversation(stage::Stage& stage, bool ticked);
    std::string panelsAtRest(stage::Stage& stage);
    std::string recorder(stage::Stage& stage, const platform::HeadlessPlatform& device, std::string_view line,
                         std::string_view answer);

    void saw(const std::string& state) { ++seen_[state]; }

    std::map<std::string, long> seen_;
    bool wasPlaying_ = false;  // the conversation clip, at the previous check
    // The recorder's take as the device saw it: the samples given to the receiver in the
    // recording now running (and whether it had the microphone), those of the last finished
    // take, and the samples played since the playback last began.
    bool micWasAttached_ = false;
    bool wasRecording_ = false;
    bool wasTakePlaying_ = false;
    bool recordingHeard_ = false;
    std::size_t recording_ = 0;
    std::size_t take_ = 0;
    std::size_t played_ = 0;
};

}  // namespace random_use
