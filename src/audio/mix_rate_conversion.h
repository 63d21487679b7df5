// Bringing parsed samples to the mixing rate (linear interpolation) and to 16-bit storage.
#pragma once

#include "audio/sound_data.h"
#include "audio/wav_reader.h"

namespace audio {

// The sound at kMixRate, keeping its channel count and its duration.
SoundData toMixRate(const PcmView& pcm);

}  // namespace audio
