// The course's sound and microphone in the page: the mixer rendered on the page's thread, as
// much as the page's audio worklet is short of at each frame step (the page then posts it to
// the worklet, or drops it while the browser keeps sound off, so that on-demand sounds still
// end and give their notices at the pace they would be heard); and the microphone's blocks,
// posted by the page's capture worklet, delivered to the course.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/mic_delivery.h"
#include "content/package.h"
#include "platform/platform.h"
#include "stage/stage.h"

namespace page {

class PageSound final : public platform::SoundPort {
public:
    PageSound() = default;
    PageSound(const PageSound&) = delete;
    PageSound& operator=(const PageSound&) = delete;

    audio::SoundBank& sounds() { return engine_.sounds(); }
    // Registers every sound asset of the package; each is decoded when it first sounds, once
    // the page has fetched its file.
    void addSounds(const content::Package& package);

    void setVolume(double factor) override { engine_.setVolume(factor); }
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) override {
        return engine_.startSound(std::move(feeder), std::move(done));
    }
    void stopSound(platform::ChannelId channel) override { engine_.stopSound(channel); }
    void syncTimeline(std::span<const stage::SoundingClip> clips) { engine_.syncTimeline(clips); }
    // Completion notices, channel feeding and microphone blocks.
    void pump();
    // Whether the page must go on stepping for the sound: it plays or fades (the page renders
    // the mix at each step), or the microphone delivers.
    bool needsClock() const { return engine_.needsClock() || mic_.attached() || micLostPending_; }
    std::vector<std::string> takeProblems() { return engine_.takeProblems(); }

    // The next `frames` stereo frames of the mix, left and right interleaved.
    std::span<const float> render(std::size_t frames);

    // The browser asks the learner; until they answer, the course is told it does not know.
    platform::MicPermission micPermission() override { return permission_; }
    void requestMicPermission() override;
    bool hasMicrophone() override { return hasMicrophone_; }
    void setMicSettings(const platform::MicSettings& settings) override { mic_.setSettings(settings); }
    // The page captures exactly while a receiver is attached; one that cannot (no device, a
    // refusal) is told at the next pump().
    void attachMic(platform::MicReceiver receiver, platform::MicLost lost) override;
    void detachMic() override;

    // From the page: the permission's state, whether a microphone is there, captured samples
    // (at the mix rate), and the loss of the capture.
    void permissionChanged(platform::MicPermission permission) { permission_ = permission; }
    void microphonePresent(bool present) { hasMicrophone_ = present; }
    void captured(std::span<const float> samples) { mic_.ring().push(samples); }
    void captureLost() { micLostPending_ = true; }

private:
    void loseMic();

    audio::AudioEngine engine_;
    audio::MicDelivery mic_;
    platform::MicLost micLost_;
    bool micLostPending_ = false;
    platform::MicPermission permission_ = platform::MicPermission::Unknown;
    bool hasMicrophone_ = true;  // until the page has looked
    std::vector<float> mixed_;
};

}  // namespace page
