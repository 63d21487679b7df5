// The playback: starting and stopping the sound fed on demand, answering the output's
// requests from the playback buffer, and the completion path that rewinds the take.
#include <algorithm>

#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

void Recorder::playSound() {
    const std::uint64_t sound = ++sound_;
    const std::weak_ptr<Recorder> self = weak_from_this();
    ch_ = platform_.startSound(
        [self, sound](platform::SoundRequest& request) {
            if (auto recorder = self.lock(); recorder && recorder->sound_ == sound)
                recorder->playbackSampleHandler(request);
        },
        [self, sound] {
            if (auto recorder = self.lock(); recorder && recorder->sound_ == sound)
                recorder->guarded([&recorder] { recorder->onSC(); });
        });
}

void Recorder::stopSound() {
    ++sound_;  // detaches the feeder and the completion notice
    if (ch_) platform_.stopSound(*ch_);
    ch_.reset();
    // The read position stays where the feed stopped: the next playback goes on from there.
}

void Recorder::onSC() {
    stopSound();
    soundO_.readPosition = 0;
    playMode_ = false;
    child(names::kPlayLook).stopAt(names::kIdleLook);
    child(names::kPlayMessage).stopAt(names::kMessageRest);
    child(names::kRecordToggle).show();
    child(names::kRecordLook).show();
}

void Recorder::playbackSampleHandler(platform::SoundRequest& request) {
    // Each sample becomes one frame, the same on the left and the right. An answer shorter
    // than asked, or empty, ends the sound once it has played.
    const std::size_t most = std::min(request.maxFrames, kMaxRequestFrames);
    std::size_t given = 0;
    while (given < most) {
        const std::span<const float> run = soundO_.take.run(soundO_.readPosition, most - given);
        if (run.empty()) break;
        for (const float sample : run) request.write(sample, sample);
        soundO_.readPosition += run.size();
        given += run.size();
    }
}

}  // namespace recorder
