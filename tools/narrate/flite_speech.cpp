// The synthesis of one text.
#include "flite_speech.h"

#include <flite/flite.h>

#include <map>
#include <stdexcept>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace narrate {

namespace {

std::map<std::string, cst_voice*>& voices() {
    static std::map<std::string, cst_voice*> registered;
    return registered;
}

}  // namespace

void initialiseFlite() {
    if (!voices().empty()) return;
    flite_init();
    voices() = {{"slt", register_cmu_us_slt(nullptr)},
                {"rms", register_cmu_us_rms(nullptr)},
                {"awb", register_cmu_us_awb(nullptr)},
                {"kal16", register_cmu_us_kal16(nullptr)}};
}

Speech speakWithFlite(const std::string& text, const narration::VoiceChoice& choice, double stretch) {
    const auto found = voices().find(choice.voice);
    if (found == voices().end()) throw std::runtime_error("flite has no voice \"" + choice.voice + "\"");
    cst_voice* voice = found->second;
    // Set on the voice for this one text; every text sets all three.
    flite_feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(choice.pitch));
    flite_feat_set_float(voice->features, "duration_stretch", static_cast<float>(choice.pace * stretch));
    cst_utterance* utterance = flite_synth_text(text.c_str(), voice);
    if (!utterance) throw std::runtime_error("flite could not speak \"" + text + "\"");
    Speech speech;
    const cst_wave* wave = utt_wave(utterance);
    if (wave && wave->num_samples > 0) {
        speech.rate = wave->sample_rate;
        speech.samples.assign(wave->samples, wave->samples + wave->num_samples * wave->num_channels);
    }
    for (const cst_item* word = relation_head(utt_relation(utterance, "Word")); word; word = item_next(word)) {
        speech.words.push_back(SpokenWord{
            item_feat_string(word, "name"),
            flite_ffeature_float(word, "R:SylStructure.daughter1.daughter1.R:Segment.p.end"),
            flite_ffeature_float(word, "R:SylStructure.daughtern.daughtern.R:Segment.end")});
    }
    delete_utterance(utterance);
    return speech;
}

}  // namespace narrate
