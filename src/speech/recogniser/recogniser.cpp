#include "speech/recogniser/recogniser.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "speech/pronunciation.h"
#include "speech/recogniser/pocketsphinx_library.h"

namespace speech {

namespace {

// The search over free phones, set up once with the decoder and used for every take.
constexpr const char* kPhoneLoop = "phones";

// Each of the model's phones as a word of its own, for the free loop of phones that may stand for
// any word of a sentence (replacedWords): "phone_aa" for AA. No word of the course is spelt so.
constexpr std::string_view kPhoneWordPrefix = "phone_";
std::string phoneWord(std::string_view phone) {
    std::string word(kPhoneWordPrefix);
    for (const char c : phone) word += static_cast<char>(c - 'A' + 'a');
    return word;
}

}  // namespace

struct Recogniser::Decoder {
    const PocketsphinxLibrary& api = pocketsphinx();
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;
    ~Decoder() {
        // The phone loop keeps the phones of its last utterance until its next one begins, and
        // the library frees the search without them: an empty utterance gives them back first.
        if (ps && api.setSearch(ps, kPhoneLoop) >= 0 && api.startUtterance(ps) >= 0) api.endUtterance(ps);
        if (ps) api.free(ps);
        if (config) api.configFree(config);
    }
};

namespace {

// The grammar becomes the search's: parsed, built into a finite-state grammar and handed over,
// each part freed here. (The library's own ps_set_jsgf_string keeps the parsed grammar for
// good, some 20 kB a take.)
bool listenFor(const PocketsphinxLibrary& api, ps_decoder_t* ps, cmd_ln_t* config, const std::string& grammar,
               const char* name) {
    jsgf_t* parsed = api.parseJsgf(grammar.c_str(), nullptr);
    if (!parsed) return false;
    bool set = false;
    if (jsgf_rule_t* rule = api.publicRule(parsed)) {
        const double languageWeight = api.configFloat(config, "-lw");
        if (fsg_model_t* fsg = api.buildFsg(parsed, rule, api.logMath(ps), static_cast<float>(languageWeight))) {
            set = api.setFsg(ps, name, fsg) >= 0;
            api.freeFsg(fsg);
        }
    }
    api.freeJsgf(parsed);
    return set;
}

}  // namespace

Recogniser::Recogniser(const ModelFiles& files) : decoder_(std::make_unique<Decoder>()) {
    // The library's own progress notes would fill the course's standard error.
    const PocketsphinxLibrary& api = decoder_->api;
    api.setLogFile(nullptr);
    const std::string acoustic = files.acoustic.string();
    const std::string dictionary = files.dictionary.string();
    // Every senone is scored in every frame, so that each frame's scores are normalised by the
    // same best one whichever search asks for them, and a word's score and the free phones'
    // over the same frames can be compared. The cepstral mean is the whole take's.
    decoder_->config =
        api.configInit(nullptr, api.args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(), "-logfn",
                       "/dev/null", "-cmn", "batch", "-fsgusefiller", "yes", "-allphone_ci", "yes", nullptr);
    if (decoder_->config) decoder_->ps = api.init(decoder_->config);
    if (!decoder_->ps)
        throw RecogniserError("the speech model could not be read from " + files.acoustic.parent_path().string());
    for (const std::string_view phone : kModelPhones)
        if (api.addWord(decoder_->ps, phoneWord(phone).c_str(), std::string(phone).c_str(), FALSE) < 0)
            throw RecogniserError("the recogniser's phone words could not be made");
    // The phone loop is free: no phone language model weighs one sequence over another.
    if (api.setPhoneLoop(decoder_->ps, kPhoneLoop, nullptr) < 0)
        throw RecogniserError("the recogniser's phone loop could not be made");
}

Recogniser::~Recogniser() = default;

bool Recogniser::knows(std::string_view word) const {
    // The dictionary's lookup takes a writable string but does not change it.
    std::string copy(word);
    if (copy.empty()) return false;
    char* phones = decoder_->api.lookupWord(decoder_->ps, copy.data());
    decoder_->api.freeString(phones);
    return phones != nullptr;
}

void Recogniser::addWord(const std::string& word, const std::string& phones) {
    if (knows(word)) return;
    if (phones.find_first_not_of(' ') == std::string::npos)
        throw RecogniserError("the pronunciation of \"" + word + "\" has no phones");
    if (decoder_->api.addWord(decoder_->ps, word.c_str(), phones.c_str(), TRUE) < 0)
        throw RecogniserError("the pronunciation of \"" + word + "\" could not be used: " + phones);
}

}  // namespace speech

namespace speech {

namespace {

constexpr const char* kAlignment = "sentence";
constexpr const char* kReplaceable = "replaceable";

// The search's beams (the share of the best path's likelihood below which a path is dropped:
// all of them, at a word's end, at a phone's end) for a second alignment of a take the first did
// not carry to the sentence's end (a fast voice, a room's echo): wide enough to carry most such
// takes, and used only then, since taking them for every take lets more of a sentence's first
// half alone pass as all of it (bench/README.md, "Say it by alignment").
struct Beams {
    double beam, word, phone;
};
constexpr Beams kWideBeams = {1e-80, 1e-60, 1e-80};

// Silences, fillers and the grammar's empty steps are spelt <sil>, [NOISE], +breath+, (NULL).
bool isFiller(std::string_view label) {
    return label.empty() || label.front() == '<' || label.front() == '[' || label.front() == '+' ||
           label.front() == '(';
}

// "read(2)", the dictionary's second way of saying "read", is the word "read".
std::string withoutVariant(std::string_view label) {
    const std::size_t paren = label.find('(');
    return std::string(paren == std::string_view::npos || paren == 0 ? label : label.substr(0, paren));
}

// The segments of the last take searched; fillers kept or left out.
std::vector<Segment> segmentsHeard(const PocketsphinxLibrary& api, ps_decoder_t* ps, bool keepFillers) {
    std::vector<Segment> found;
    for (ps_seg_t* seg = api.segments(ps); seg; seg = api.nextSegment(seg)) {
        const char* word = api.segmentWord(seg);
        const std::string_view label = word ? word : "";
        if (!keepFillers && isFiller(label)) continue;
        Segment segment;
        segment.label = keepFillers ? std::string(label) : withoutVariant(label);
        api.segmentFrames(seg, &segment.first, &segment.last);
        std::int32_t acoustic = 0, language = 0, backoff = 0;
        api.segmentScores(seg, &acoustic, &language, &backoff);
        segment.score = acoustic;
        found.push_back(std::move(segment));
    }
    return found;
}

// Exact digital silence (a take padded with zeros, an input muted for a moment) has no spectrum:
// its frames' log energies sink to the floor, drag the whole take's cepstral mean with them,
// and the aligner finds no path through the take. A hiss of one step, the same for every take,
// gives every frame a spectrum and changes nothing a microphone gives.
std::vector<short> withHiss(std::span<const short> samples) {
    std::vector<short> out(samples.begin(), samples.end());
    std::uint32_t state = 1;
    for (short& sample : out) {
        state = state * 1664525u + 1013904223u;
        const int step = (state >> 31) != 0 ? 1 : -1;
        sample = static_cast<short>(std::clamp(sample + step, -32768, 32767));
    }
    return out;
}

// Searches the whole take at once, as one utterance of a stream of its own: within a stream the
// front end carries the noise level it has estimated from one utterance into the next, so a kept
// recogniser would hear a take through what earlier takes (of this course or another) left it,
// and judge it differently.
void search(const PocketsphinxLibrary& api, ps_decoder_t* ps, std::span<const short> samples) {
    if (api.startStream(ps) < 0 || api.startUtterance(ps) < 0) throw RecogniserError("the recogniser could not start");
    api.processRaw(ps, samples.data(), samples.size(), FALSE, TRUE);
    api.endUtterance(ps);
}

// `take` aligned to `words` with the search's beams set to `beams` (the grammar's search takes
// them from the configuration when it is made, so they are set for it alone and put back).
Alignment alignedTo(const PocketsphinxLibrary& api, ps_decoder_t* ps, cmd_ln_t* config,
                    const std::vector<short>& take, const std::vector<std::string>& words, const Beams& beams) {
    std::string rule;
    for (const std::string& word : words) rule += " " + word;
    const std::string grammar = "#JSGF V1.0;\ngrammar sentence;\npublic <sentence> =" + rule + " ;\n";
    const Beams usual = {api.configFloat(config, "-beam"), api.configFloat(config, "-wbeam"),
                         api.configFloat(config, "-pbeam")};
    const auto setBeams = [&](const Beams& b) {
        api.setConfigFloat(config, "-beam", b.beam);
        api.setConfigFloat(config, "-wbeam", b.word);
        api.setConfigFloat(config, "-pbeam", b.phone);
    };
    setBeams(beams);
    const bool listening = listenFor(api, ps, config, grammar, kAlignment);
    setBeams(usual);
    if (!listening || api.setSearch(ps, kAlignment) < 0) throw RecogniserError("the sentence could not be aligned to");
    search(api, ps, take);
    Alignment alignment;
    std::int32_t score = 0;
    if (api.hypothesis(ps, &score)) {
        alignment.path = segmentsHeard(api, ps, true);
        alignment.words = segmentsHeard(api, ps, false);
    }
    // Only the words aligned in the sentence's order count: a search that stopped short of the
    // grammar's end leaves the rest unaligned.
    std::size_t inOrder = 0;
    while (inOrder < alignment.words.size() && inOrder < words.size() &&
           alignment.words[inOrder].label == words[inOrder])
        ++inOrder;
    alignment.words.resize(inOrder);
    return alignment;
}

}  // namespace

Alignment Recogniser::align(std::span<const short> samples, const std::vector<std::string>& words) {
    if (words.empty() || samples.empty()) return {};
    const PocketsphinxLibrary& api = decoder_->api;
    ps_decoder_t* ps = decoder_->ps;
    cmd_ln_t* config = decoder_->config;
    const std::vector<short> take = withHiss(samples);
    const Beams usual = {api.configFloat(config, "-beam"), api.configFloat(config, "-wbeam"),
                         api.configFloat(config, "-pbeam")};
    Alignment alignment = alignedTo(api, ps, config, take, words, usual);
    if (alignment.words.size() < words.size()) {
        alignment = alignedTo(api, ps, config, take, words, kWideBeams);
        alignment.widened = true;
    }
    if (api.setSearch(ps, kPhoneLoop) < 0) throw RecogniserError("the recogniser's phone loop could not be used");
    search(api, ps, take);
    alignment.phones = segmentsHeard(api, ps, true);
    alignment.levels = frameLevels(take);
    alignment.replaced = replacedIn(take, words, kReplacedWordCost);
    return alignment;
}

int Recogniser::replacedWords(std::span<const short> samples, const std::vector<std::string>& words,
                              double cost) {
    if (words.empty() || samples.empty()) return 0;
    return replacedIn(withHiss(samples), words, cost);
}

// The grammar: a state before each word and one at the end; from each, the word leads on, and so
// does a free loop of phones of its own, each phone in it at `cost` (a penalty a phone, so that the
// loop's cost grows with what it stands for and every step of it stays within the search's beams).
int Recogniser::replacedIn(const std::vector<short>& take, const std::vector<std::string>& words, double cost) {
    const PocketsphinxLibrary& api = decoder_->api;
    ps_decoder_t* ps = decoder_->ps;
    const auto languageWeight = static_cast<float>(api.configFloat(decoder_->config, "-lw"));
    const int n = static_cast<int>(words.size());
    fsg_model_t* fsg = api.makeFsg(kReplaceable, api.logMath(ps), languageWeight, 2 * n + 1);
    fsg->start_state = 0;
    fsg->final_state = n;
    const auto each = static_cast<std::int32_t>(api.logOf(api.logMath(ps), cost) * languageWeight);
    std::vector<int> phoneIds;
    for (const std::string_view phone : kModelPhones) phoneIds.push_back(api.fsgWord(fsg, phoneWord(phone).c_str()));
    for (int k = 0; k < n; ++k) {
        const int loop = n + 1 + k;
        api.fsgStep(fsg, k, k + 1, 0, api.fsgWord(fsg, words[static_cast<std::size_t>(k)].c_str()));
        for (const int phone : phoneIds) {
            api.fsgStep(fsg, k, loop, each, phone);
            api.fsgStep(fsg, loop, loop, each, phone);
        }
        api.fsgEmptyStep(fsg, loop, k + 1, 0);
    }
    api.freeList(api.fsgCloseEmptySteps(fsg, nullptr));
    const bool set = api.setFsg(ps, kReplaceable, fsg) >= 0;
    api.freeFsg(fsg);
    if (!set || api.setSearch(ps, kReplaceable) < 0)
        throw RecogniserError("the sentence could not be searched with its words replaceable");
    search(api, ps, take);
    std::int32_t score = 0;
    if (!api.hypothesis(ps, &score)) return n;
    int kept = 0;
    for (const Segment& segment : segmentsHeard(api, ps, false))
        kept += segment.label.starts_with(kPhoneWordPrefix) ? 0 : 1;
    return std::max(0, n - kept);
}

}  // namespace speech
