#include "speech/recogniser.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <sstream>

#include "speech/grammar.h"

namespace speech {

struct Recogniser::Decoder {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;
    ~Decoder() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }
};

namespace {

constexpr const char* kSearch = "words";

}  // namespace

Recogniser::Recogniser(const ModelFiles& files) : decoder_(std::make_unique<Decoder>()) {
    // The library's own progress notes would fill the course's standard error.
    err_set_logfp(nullptr);
    const std::string acoustic = files.acoustic.string();
    const std::string dictionary = files.dictionary.string();
    decoder_->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(),
                                   "-logfn", "/dev/null", nullptr);
    if (decoder_->config) decoder_->ps = ps_init(decoder_->config);
    if (!decoder_->ps)
        throw RecogniserError("the speech model could not be read from " + files.acoustic.parent_path().string());
}

Recogniser::~Recogniser() = default;

bool Recogniser::knows(std::string_view word) const {
    // The dictionary's lookup takes a writable string but does not change it.
    std::string copy(word);
    return !copy.empty() && ps_lookup_word(decoder_->ps, copy.data()) != nullptr;
}

std::vector<std::string> Recogniser::hear(std::span<const short> samples, const std::vector<std::string>& words) {
    if (words.empty()) return {};
    ps_decoder_t* ps = decoder_->ps;
    if (ps_set_jsgf_string(ps, kSearch, wordLoopGrammar(words).c_str()) < 0 || ps_set_search(ps, kSearch) < 0)
        throw RecogniserError("the words to listen for could not be used");
    if (ps_start_utt(ps) < 0) throw RecogniserError("the recogniser could not start");
    ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(ps);
    std::int32_t score = 0;
    const char* hypothesis = ps_get_hyp(ps, &score);
    std::vector<std::string> heard;
    std::istringstream in(hypothesis ? hypothesis : "");
    for (std::string word; in >> word;) heard.push_back(word);
    return heard;
}

}  // namespace speech
