// Formant scaling with Rubber Band's offline finer engine.
#include "formant_shift.h"

#include <rubberband/rubberband-c.h>

#include <algorithm>
#include <cmath>

namespace narrate {

// Converts the samples to floats, runs them through the stretcher in one offline pass and writes
// them back over the same vector, so the rate, the word times and the sample count are untouched.
Speech withFormantsScaled(Speech speech, double scale) {
    if (std::abs(scale - 1) < 1e-6 || speech.samples.empty()) return speech;
    const unsigned count = static_cast<unsigned>(speech.samples.size());
    std::vector<float> input(count);
    // Dividing by 32768 maps the range of a short to -1 up to just under 1: 16384 becomes 0.5.
    for (unsigned i = 0; i < count; ++i) input[i] = static_cast<float>(speech.samples[i] / 32768.0);
    const RubberBandState state = rubberband_new(
        static_cast<unsigned>(speech.rate), 1,
        RubberBandOptionProcessOffline | RubberBandOptionEngineFiner | RubberBandOptionFormantPreserved |
            RubberBandOptionPitchHighQuality | RubberBandOptionThreadingNever,
        1.0, 1.0);
    // Time ratio and pitch scale were both given as 1.0 above, so this scale is the one thing that
    // changes the sound.
    rubberband_set_formant_scale(state, scale);
    rubberband_set_expected_input_duration(state, count);
    // The whole speech is passed as a single block, so the largest block size must be raised to
    // its length before the study and process calls, each of which is marked final.
    rubberband_set_max_process_size(state, count);
    const float* in[] = {input.data()};
    rubberband_study(state, in, count, 1);
    rubberband_process(state, in, count, 1);
    std::vector<float> output;
    for (int available; (available = rubberband_available(state)) > 0;) {
        std::vector<float> block(static_cast<std::size_t>(available));
        float* out[] = {block.data()};
        const unsigned got = rubberband_retrieve(state, out, static_cast<unsigned>(available));
        output.insert(output.end(), block.begin(), block.begin() + got);
    }
    rubberband_delete(state);
    // Offline, the output lines up with the input; its length is held to the input's so the
    // words' times stay true.
    output.resize(count, 0.0f);
    // The upper clamp stops at 32767/32768, since a full 1.0 would scale to 32768, one more than a
    // short holds.
    for (unsigned i = 0; i < count; ++i)
        speech.samples[i] =
            static_cast<short>(std::lround(std::clamp(output[i], -1.0f, 32767.0f / 32768.0f) * 32768.0));
    return speech;
}

}  // namespace narrate
