// What passes between the logic thread and the mixer: commands in, notices out. Plain values, so
// they travel through lock-free rings.
#pragma once

#include <cstdint>

#include "audio/sound_data.h"
#include "audio/spsc_ring.h"

namespace audio {

struct MixerCommand {
    enum class Kind : std::uint8_t {
        StartVoice,    // play `sound` from frame `position`, fading in
        StopVoice,     // fade the voice out, then release it
        OpenChannel,   // on-demand output: play the stereo frames that arrive in `frames`
        CloseChannel,  // no more frames will come; release once all have played
        StopChannel,   // fade out now and release, whatever is left unplayed
        SetVolume,     // the global factor for everything that plays
    };
    Kind kind = Kind::SetVolume;
    std::uint32_t id = 0;               // the voice or channel
    const SoundData* sound = nullptr;   // StartVoice; kept alive by the logic side until released
    std::int64_t position = 0;          // StartVoice
    SpscRing<float>* frames = nullptr;  // OpenChannel; interleaved left, right
    float volume = 1;                   // SetVolume
};

// A voice or channel left the mixer; the logic side may free what it lent for it.
struct MixerNotice {
    enum class Kind : std::uint8_t { VoiceReleased, ChannelReleased };
    Kind kind = Kind::VoiceReleased;
    std::uint32_t id = 0;
};

}  // namespace audio
