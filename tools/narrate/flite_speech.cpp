// The synthesis of one text.
#include "flite_speech.h"

#include <flite/flite.h>

#include <map>
#include <stdexcept>

extern "C" {
// The registration functions live in the voices' own libraries and flite.h does not declare them,
// so they are declared here, with C linkage to match the names at link time.
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace narrate {

namespace {

// Built on first use. An empty map also means that nothing has been registered yet, which is what
// initialiseFlite tests.
std::map<std::string, cst_voice*>& voices() {
    static std::map<std::string, cst_voice*> registered;
    return registered;
}

// Searches with find because operator[] would insert a null voice for an unknown name, and that
// entry would also make initialiseFlite take the voices as registered.
cst_voice* voiceNamed(const std::string& name) {
    const auto found = voices().find(name);
    if (found == voices().end()) throw std::runtime_error("flite has no voice \"" + name + "\"");
    return found->second;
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

void addToFliteLexicon(const Lexicon& lexicon) {
    initialiseFlite();
    // The US voices share one lexicon (cmulex), so adding through one voice serves them all.
    cst_lexicon* shared = val_lexicon(feat_val(voices().at("slt")->features, "lexicon"));
    // Rows go in one by one in table order, so when one is refused the rows before it stay in the
    // shared lexicon.
    for (const LexiconEntry& entry : lexicon.entries) {
        cst_val* made = cst_lex_make_entry(shared, fliteEntry(entry).c_str());
        if (!made) throw std::runtime_error("flite does not take the lexicon's row for \"" + entry.word + "\"");
        // Looked up from the front: the newest row for a word wins.
        shared->lex_addenda = cons_val(made, shared->lex_addenda);
    }
}

std::vector<std::string> flitePhones(const std::string& text, const std::string& voice) {
    initialiseFlite();
    cst_utterance* utterance = flite_synth_text(text.c_str(), voiceNamed(voice));
    if (!utterance) throw std::runtime_error("flite could not speak \"" + text + "\"");
    std::vector<std::string> phones;
    // Walks the utterance's segments in spoken order; "pau" is flite's name for a pause.
    for (const cst_item* segment = relation_head(utt_relation(utterance, "Segment")); segment;
         segment = item_next(segment)) {
        const std::string name = item_feat_string(segment, "name");
        if (name != "pau") phones.push_back(name);
    }
    delete_utterance(utterance);
    return phones;
}

// Registers nothing itself: unless initialiseFlite, or a function that calls it, has run before,
// the voice lookup throws.
Speech speakWithFlite(const std::string& text, const narration::VoiceChoice& choice, double stretch) {
    cst_voice* voice = voiceNamed(choice.voice);
    // Set on the voice for this one text; every text sets all three.
    flite_feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(choice.pitch));
    // The voice's own pace and the fitting's stretch multiply: a pace of 1.1 at a stretch of 0.85
    // sets 0.935.
    flite_feat_set_float(voice->features, "duration_stretch", static_cast<float>(choice.pace * stretch));
    cst_utterance* utterance = flite_synth_text(text.c_str(), voice);
    if (!utterance) throw std::runtime_error("flite could not speak \"" + text + "\"");
    Speech speech;
    const cst_wave* wave = utt_wave(utterance);
    if (wave && wave->num_samples > 0) {
        speech.rate = wave->sample_rate;
        // The samples are copied because the wave belongs to the utterance, which is deleted
        // below.
        speech.samples.assign(wave->samples, wave->samples + wave->num_samples * wave->num_channels);
    }
    for (const cst_item* word = relation_head(utt_relation(utterance, "Word")); word; word = item_next(word)) {
        // A word starts where the segment before its first phone ends, and ends with the last
        // phone of its last syllable; the paths climb from the word through its syllables to the
        // segments.
        speech.words.push_back(SpokenWord{
            item_feat_string(word, "name"),
            flite_ffeature_float(word, "R:SylStructure.daughter1.daughter1.R:Segment.p.end"),
            flite_ffeature_float(word, "R:SylStructure.daughtern.daughtern.R:Segment.end")});
    }
    delete_utterance(utterance);
    return speech;
}

}  // namespace narrate
