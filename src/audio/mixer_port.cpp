// Ordered, lossless sending of mixer commands.
#include "audio/mixer_port.h"

namespace audio {

void MixerPort::send(const MixerCommand& command) {
    flush();
    if (!waiting_.empty() || !mixer_.post(command)) waiting_.push_back(command);
}

bool MixerPort::takeNotice(MixerNotice& notice) {
    flush();
    return mixer_.takeNotice(notice);
}

void MixerPort::flush() {
    while (!waiting_.empty() && mixer_.post(waiting_.front())) waiting_.pop_front();
}

}  // namespace audio
