// The logic thread's end of the mixer. Commands leave in the order sent; while the mixer's queue
// is full they wait here, so none is lost. Notices come back through it.
#pragma once

#include <cstdint>
#include <deque>

#include "audio/mixer.h"

namespace audio {

class MixerPort {
public:
    explicit MixerPort(Mixer& mixer) : mixer_(mixer) {}

    void send(const MixerCommand& command);
    bool takeNotice(MixerNotice& notice);
    std::uint64_t clock() const { return mixer_.clock(); }

private:
    void flush();

    Mixer& mixer_;
    std::deque<MixerCommand> waiting_;
};

}  // namespace audio
