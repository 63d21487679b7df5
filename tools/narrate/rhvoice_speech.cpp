// The synthesis of one text through RHVoice.
#include "rhvoice_speech.h"

#include <RHVoice.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "token_words.h"

namespace narrate {

namespace fs = std::filesystem;

namespace {

// Where Debian's packages put the voices. The configuration folder is never the machine's, so
// that no RHVoice.conf there (rate, pitch or volume per voice) changes how the course sounds:
// one that does not exist, or the narration's own, which holds the lexicon's dictionary alone.
constexpr const char* kDataFolder = "/usr/share/RHVoice";
constexpr const char* kNoConfigFolder = "/nonexistent-course-rhvoice-config";
// RHVoice reads every file of CONFIG/dicts/LANGUAGE as a user dictionary.
constexpr const char* kDictionaryFile = "dicts/English/course-lexicon.txt";

std::string& configFolder() {
    static std::string folder = kNoConfigFolder;
    return folder;
}

bool engineMade = false;
constexpr const char* kMissing =
    "RHVoice's English voices cannot be loaded: install the Debian packages rhvoice-english and "
    "librhvoice-dev (Debian's non-free part; scripts/install-deps adds them)";

// Measured at pitch 1 by the autocorrelation of the narration tests, on four sentences of the
// course's kind read together; the built narration lands within 7 % of each speaker's pitch.
const std::map<std::string, double>& naturalPitches() {
    static const std::map<std::string, double> pitches = {
        {"clb", 183}, {"slt", 173}, {"bdl", 121}, {"alan", 139}};
    return pitches;
}

struct Capture {
    std::string text;
    int rate = 0;
    std::vector<short> samples;
    double wordStart = 0;
    std::vector<SpokenWord> words;

    double now() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

int onSampleRate(int rate, void* user) {
    static_cast<Capture*>(user)->rate = rate;
    return 1;
}

int onSpeech(const short* samples, unsigned count, void* user) {
    auto& capture = *static_cast<Capture*>(user);
    capture.samples.insert(capture.samples.end(), samples, samples + count);
    return 1;
}

int onWordStart(unsigned, unsigned, void* user) {
    auto& capture = *static_cast<Capture*>(user);
    capture.wordStart = capture.now();
    return 1;
}

// Positions and lengths count bytes of the UTF-8 text.
int onWordEnd(unsigned position, unsigned length, void* user) {
    auto& capture = *static_cast<Capture*>(user);
    if (position < capture.text.size())
        addTokenWords(capture.text.substr(position, length), capture.wordStart, capture.now(), capture.words);
    return 1;
}

struct EngineDeleter {
    void operator()(RHVoice_tts_engine_struct* engine) const { RHVoice_delete_tts_engine(engine); }
};

RHVoice_tts_engine engine() {
    static const std::unique_ptr<RHVoice_tts_engine_struct, EngineDeleter> made = [] {
        RHVoice_init_params params{};
        params.data_path = kDataFolder;
        params.config_path = configFolder().c_str();
        engineMade = true;
        params.callbacks.set_sample_rate = onSampleRate;
        params.callbacks.play_speech = onSpeech;
        params.callbacks.word_starts = onWordStart;
        params.callbacks.word_ends = onWordEnd;
        return std::unique_ptr<RHVoice_tts_engine_struct, EngineDeleter>(RHVoice_new_tts_engine(&params));
    }();
    if (!made || RHVoice_get_number_of_voices(made.get()) == 0) throw std::runtime_error(kMissing);
    return made.get();
}

}  // namespace

void useRhvoiceDictionary(const std::string& text, const fs::path& folder) {
    if (engineMade) throw std::logic_error("RHVoice's dictionary is set after its first text");
    const fs::path file = folder / kDictionaryFile;
    std::ifstream existing(file);
    const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old != text) {
        fs::create_directories(file.parent_path());
        std::ofstream(fs::path(file).concat(".partial")) << text;
        fs::rename(fs::path(file).concat(".partial"), file);
    }
    configFolder() = folder.string();
}

double rhvoiceNaturalPitch(const std::string& voice) {
    const auto found = naturalPitches().find(voice);
    if (found == naturalPitches().end()) throw std::runtime_error("RHVoice has no voice \"" + voice + "\"");
    return found->second;
}

Speech speakWithRhvoice(const std::string& text, const narration::VoiceChoice& choice, double stretch) {
    const double natural = rhvoiceNaturalPitch(choice.voice);
    RHVoice_synth_params params{};
    params.voice_profile = choice.voice.c_str();
    params.relative_rate = 1.0 / (choice.pace * stretch);
    params.relative_pitch = choice.pitch / natural;
    params.relative_volume = 1;
    params.punctuation_mode = RHVoice_punctuation_default;
    params.capitals_mode = RHVoice_capitals_default;
    params.flags = RHVoice_synth_flag_dont_clip_rate;
    Capture capture;
    capture.text = text;
    const RHVoice_tts_engine tts = engine();
    RHVoice_message message = RHVoice_new_message(tts, text.c_str(), static_cast<unsigned>(text.size()),
                                                  RHVoice_message_text, &params, &capture);
    if (!message) throw std::runtime_error("RHVoice could not take \"" + text + "\"");
    const int spoken = RHVoice_speak(message);
    RHVoice_delete_message(message);
    if (!spoken || capture.rate == 0) throw std::runtime_error("RHVoice could not speak \"" + text + "\"");
    Speech speech;
    speech.rate = capture.rate;
    speech.samples = std::move(capture.samples);
    speech.words = std::move(capture.words);
    return speech;
}

}  // namespace narrate
