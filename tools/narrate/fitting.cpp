// Trimming and fitting.
#include "fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace narrate {

namespace {

// Below about -40 dB of full scale there is no speech, only the voice's noise floor.
constexpr int kSilence = 330;
// A breath of sound kept before the first loud sample so the word's onset is not clipped.
constexpr double kOnsetSeconds = 0.01;
// -18 dB of full scale on average, peaks at most -3 dB.
constexpr double kTargetRms = 0.125;
constexpr double kHighestPeak = 0.7;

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
    const auto begin = std::max(speech.samples.begin(), first - onset);
    const auto end = std::min(speech.samples.end(), last + onset);
    const double shift = static_cast<double>(begin - speech.samples.begin()) / speech.rate;
    speech.samples = std::vector<short>(begin, end);
    const double length = speech.seconds();
    for (SpokenWord& word : speech.words) {
        word.start = std::clamp(word.start - shift, 0.0, length);
        word.end = std::clamp(word.end - shift, word.start, length);
    }
    return speech;
}

Speech levelled(Speech speech) {
    double sum = 0;
    int peak = 0;
    for (const short sample : speech.samples) {
        sum += static_cast<double>(sample) * sample;
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    if (peak == 0) return speech;
    const double rms = std::sqrt(sum / static_cast<double>(speech.samples.size()));
    const double gain = std::min(kTargetRms * 32768.0 / rms, kHighestPeak * 32768.0 / peak);
    for (short& sample : speech.samples) sample = static_cast<short>(std::lround(sample * gain));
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
