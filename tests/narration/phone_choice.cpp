// Aligning speech to a grammar of a word's candidate pronunciations.
#include "phone_choice.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>
#include <soxr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace narration::testing {

namespace {

// Decides which candidate pronunciation was spoken by leaving the recogniser no other choice.
// pronunciationHeard adds each candidate to a new decoder's dictionary as a made-up word, writes a
// grammar with those words side by side between the known neighbours, has listenFor install it,
// and feeds in the speech as padded16k prepares it. The made-up word found in the recognised text
// gives the index. The words must be added before the grammar is built, since the grammar refers
// to them. The decoder lives for one call, so nothing carries over to the next.
constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us";
constexpr int kRate = 16000;
constexpr std::size_t kPad = kRate / 2;  // half a second of silence each side, as the recall bench

// Converts from the speech's own rate to the decoder's by way of floats in -1 to 1, the range the
// final clamp expects. speech.rate must not be zero, as it divides the length.
std::vector<short> padded16k(const narrate::Speech& speech) {
    std::vector<float> in(speech.samples.begin(), speech.samples.end());
    for (float& sample : in) sample /= 32768.0f;
    // Room for the resampled length plus 16 spare samples for rounding: 22050 samples at 22050 Hz
    // give 16000 + 16. Multiplying before dividing keeps the fraction from being lost early.
    std::vector<float> out(in.size() * kRate / static_cast<std::size_t>(speech.rate) + 16);
    std::size_t produced = 0;
    soxr_oneshot(speech.rate, kRate, 1, in.data(), in.size(), nullptr, out.data(), out.size(), &produced, nullptr,
                 nullptr, nullptr);
    std::vector<short> pcm(kPad, 0);
    // Only the samples soxr reports as produced are taken, not the spare room. Resampling can
    // overshoot full scale, and without the clamp such a peak would not fit a short.
    for (std::size_t i = 0; i < produced; ++i)
        pcm.push_back(static_cast<short>(std::clamp(out[i], -1.0f, 1.0f) * 32767));
    pcm.insert(pcm.end(), kPad, 0);
    return pcm;
}

// Lets unique_ptr free the decoder on every way out of pronunciationHeard, including its throws.
struct DecoderDeleter {
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};

// The grammar parsed, built and handed to the decoder as the search "word", each part freed
// here: the library's own ps_set_jsgf_string keeps the parsed grammar for good.
bool listenFor(ps_decoder_t* decoder, const std::string& grammar) {
    jsgf_t* parsed = jsgf_parse_string(grammar.c_str(), nullptr);
    if (!parsed) return false;
    bool set = false;
    if (jsgf_rule_t* rule = jsgf_get_public_rule(parsed)) {
        // The weight and the log table come from the decoder itself, so the grammar's scores are
        // on the scale the decoder searches with.
        const auto languageWeight = static_cast<float>(cmd_ln_float32_r(ps_get_config(decoder), "-lw"));
        if (fsg_model_t* fsg = jsgf_build_fsg(parsed, rule, ps_get_logmath(decoder), languageWeight)) {
            set = ps_set_fsg(decoder, "word", fsg) >= 0;
            // The decoder keeps its own reference to a model it accepts, so this gives up only the
            // one held here, whether or not it was accepted.
            fsg_model_free(fsg);
        }
    }
    jsgf_grammar_free(parsed);
    return set;
}

}  // namespace

std::size_t pronunciationHeard(const narrate::Speech& speech, const std::string& before, const std::string& after,
                               const std::vector<std::string>& candidates) {
    const std::string hmm = std::string(kModel) + "/en-us", dict = std::string(kModel) + "/cmudict-en-us.dict";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                   "/dev/null", nullptr);
    if (!config) throw std::runtime_error("pocketsphinx's model cannot be read from " + std::string(kModel));
    const std::unique_ptr<ps_decoder_t, DecoderDeleter> decoder(ps_init(config));
    // ps_init holds its own reference to the configuration. Releasing ours before the check below
    // covers success and failure alike.
    cmd_ln_free_r(config);
    if (!decoder) throw std::runtime_error("pocketsphinx cannot be set up");
    // Each candidate a word of its own, so that the path through the grammar names the one heard.
    std::string choice;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string name = "candidate" + std::to_string(i);
        if (ps_add_word(decoder.get(), name.c_str(), candidates[i].c_str(), TRUE) < 0)
            throw std::runtime_error("pocketsphinx does not take the phones \"" + candidates[i] + "\"");
        choice += (i ? " | " : "") + name;
    }
    // With "can" before, "it" after and two candidates the rule reads: can (candidate0 |
    // candidate1) it.
    const std::string grammar =
        "#JSGF V1.0;\ngrammar word;\npublic <said> = " + before + " (" + choice + ") " + after + ";\n";
    if (!listenFor(decoder.get(), grammar) || ps_set_search(decoder.get(), "word") < 0)
        throw std::runtime_error("pocketsphinx does not take the grammar " + grammar);
    const std::vector<short> audio = padded16k(speech);
    ps_start_utt(decoder.get());
    // The last argument says this is the whole utterance, so the audio goes in with one call.
    ps_process_raw(decoder.get(), audio.data(), audio.size(), FALSE, TRUE);
    ps_end_utt(decoder.get());
    std::int32_t score = 0;
    const char* heard = ps_get_hyp(decoder.get(), &score);
    // A null hypothesis becomes an empty text, which matches no candidate and so ends in the throw
    // below.
    const std::string text = heard ? heard : "";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (text.find("candidate" + std::to_string(i)) != std::string::npos) return i;
    throw std::runtime_error("the recogniser heard none of the candidates (\"" + text + "\")");
}

}  // namespace narration::testing
