// Trimming and fitting.
#include "fitting.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace narrate {

namespace {

// Below about -40 dB of full scale there is no speech, only the voice's noise floor.
constexpr int kSilence = 330;
// Sound kept before the first loud sample: weak onsets such as /h/ and /θ/ rise from below
// the silence threshold over some 30 ms. After the last, a breath of the decay.
constexpr double kOnsetSeconds = 0.035;
constexpr double kTailSeconds = 0.01;
// Every segment at -20 LUFS (EBU R128 integrated loudness), the level of clear speech with room
// below full scale; sample peaks at most -2 dB of full scale, so that the Vorbis encoding's
// overshoot (up to 0.6 dB seen) still leaves them under -1 dB.
constexpr double kTargetLoudness = -20;
constexpr double kHighestPeak = 0.79;

std::string frames(double seconds, double frameRate) {
    return std::to_string(static_cast<int>(std::ceil(seconds * frameRate)));
}

}  // namespace

Speech trimSilence(Speech speech) {
    const auto loud = [](short sample) { return std::abs(static_cast<int>(sample)) > kSilence; };
    const auto first = std::find_if(speech.samples.begin(), speech.samples.end(), loud);
    if (first == speech.samples.end()) return speech;
    const auto last = std::find_if(speech.samples.rbegin(), speech.samples.rend(), loud).base();
    const auto onset = static_cast<std::ptrdiff_t>(kOnsetSeconds * speech.rate);
    const auto tail = static_cast<std::ptrdiff_t>(kTailSeconds * speech.rate);
    const auto begin = first - std::min(onset, first - speech.samples.begin());
    const auto end = last + std::min(tail, speech.samples.end() - last);
    // A voice that starts at once is given the lead as silence.
    const auto padding = static_cast<std::size_t>(onset - (first - begin));
    const double shift = static_cast<double>(begin - speech.samples.begin()) / speech.rate -
                         static_cast<double>(padding) / speech.rate;
    std::vector<short> kept(padding, 0);
    kept.insert(kept.end(), begin, end);
    speech.samples = std::move(kept);
    const double length = speech.seconds();
    for (SpokenWord& word : speech.words) {
        word.start = std::clamp(word.start - shift, 0.0, length);
        word.end = std::clamp(word.end - shift, word.start, length);
    }
    return speech;
}

Speech levelled(Speech speech) {
    if (speech.samples.empty()) return speech;
    ebur128_state* meter =
        ebur128_init(1, static_cast<unsigned long>(speech.rate), EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    if (!meter) throw std::runtime_error("no loudness meter");
    ebur128_add_frames_short(meter, speech.samples.data(), speech.samples.size());
    double loudness = 0, peak = 0;
    const bool measured = ebur128_loudness_global(meter, &loudness) == EBUR128_SUCCESS &&
                          ebur128_sample_peak(meter, 0, &peak) == EBUR128_SUCCESS;
    ebur128_destroy(&meter);
    // Silence, or too short to measure: left as it is.
    if (!measured || peak <= 0 || !std::isfinite(loudness)) return speech;
    const double gain = std::min(std::pow(10.0, (kTargetLoudness - loudness) / 20), kHighestPeak / peak);
    for (short& sample : speech.samples)
        sample = static_cast<short>(std::clamp<long>(std::lround(sample * gain), -32768, 32767));
    return speech;
}

FittedSpeech fitSpeech(const narration::Segment& segment, double frameRate,
                       const std::function<Speech(double stretch)>& speakAt) {
    const double room = segment.secondsAvailable(frameRate);
    FittedSpeech fitted{trimSilence(speakAt(1.0)), 1.0};
    if (fitted.speech.seconds() <= room) return fitted;
    // Spoken durations scale with the stretch, pauses do not; a little extra keeps the
    // rounding of phones inside.
    const double fixed = std::min(fitted.speech.fixedSeconds, room);
    const double spoken = fitted.speech.seconds() - fixed;
    const double stretch = spoken > 0 ? (room - fixed) / spoken * 0.98 : 0;
    if (stretch >= kFastestStretch) {
        fitted = FittedSpeech{trimSilence(speakAt(stretch)), stretch};
        if (fitted.speech.seconds() <= room) return fitted;
    }
    const Speech fastest = trimSilence(speakAt(kFastestStretch));
    throw FitError("segment " + segment.name() + " (\"" + segment.text + "\") does not fit frames " +
                   std::to_string(segment.startFrame) + " to " + std::to_string(segment.endFrame) +
                   ": even spoken as fast as is natural it needs " +
                   frames(fastest.seconds() + narration::kEndMarginSeconds, frameRate) + " frames, it has " +
                   std::to_string(segment.endFrame - segment.startFrame));
}

}  // namespace narrate
