// Say it's thresholds, set and checked on voices the narration never uses. Takes of the course's
// sentences 1 to 40 are read by espeak-ng voices and variants at several rates and pitches and by
// festival's diphone voices, clean, with noise and with room echo added by sox (bench/README.md
// lists them); each is judged as Say it judges it (the take aligned to the sentence shown, each
// word's goodness against the free phone loop) as:
//   right:  the sentence itself;         other:  another of the forty (20 on);
//   half:   its first half of words alone;   silence and noise: no speech at all.
// The voices and conditions fall in two sets: calibration (what kHeardGoodness and the verdict's
// shares are set from) and held-out (never tuned on). For each set the program prints the verdicts
// at the thresholds of speech/judge.h and a table of them with each threshold moved alone.
//   --dump=FILE   also writes each take's word goodness, a line a take, for a closer look
//   --jobs=N      takes judged on N threads at once (each with its recogniser; default 6)
//   --judged=FILE the takes' measures read from an earlier run's --dump rather than measured again,
//                 to tally them at other thresholds (the judging is the same; the takes are not read)
//   --every=N     only every Nth take, for a quick look at a new measure
// Each take is also searched with its words replaceable by a free loop of phones at each of kCosts
// (Recogniser::replacedWords); the tallies use the share replaced at kReplacedWordCost.
// Needs espeak-ng, festival with festvox-kallpc16k and festvox-kdlpc16k, and sox
// (scripts/install-deps). Run: build-bench/bench/bench_say_it_alignment
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/load_package.h"
#include "content/table_reader.h"
#include "conversation/names.h"
#include "practice/say_it_words.h"
#include "practice/word_spans.h"
#include "speech/alignment.h"
#include "speech/judge.h"
#include "speech/recogniser/listener.h"
#include "speech/spelling.h"

namespace {

namespace cn = conversation::names;

struct Voice {
    std::string name;
    std::string command;  // reads the text on its standard input, writes a WAV on its standard output
};

struct Condition {
    std::string name;
    std::string effects;  // sox's, on the 16 kHz take
    std::string noise;    // a sox synth type mixed in under the take, "" for none
    double noiseLevel = 0;
};

std::string espeak(const std::string& voice, int rate, int pitch) {
    return "espeak-ng -v " + voice + " -s " + std::to_string(rate) + " -p " + std::to_string(pitch) + " --stdout";
}

std::string festival(const std::string& voice) {
    return "text2wave -eval '(voice_" + voice + ")' -o /dev/stdout";
}

// Calibration: the voices and conditions the thresholds are set from.
const std::vector<Voice> kCalibrationVoices = {
    {"espeak en-us+m3 s150 p40", espeak("en-us+m3", 150, 40)},
    {"espeak en-us+f2 s170 p60", espeak("en-us+f2", 170, 60)},
    {"espeak en-gb-scotland+m1 s140 p50", espeak("en-gb-scotland+m1", 140, 50)},
    {"espeak en-us+f4 s190 p70", espeak("en-us+f4", 190, 70)},
    {"festival kal_diphone", festival("kal_diphone")},
};
const std::vector<Condition> kCalibrationConditions = {
    {"clean", "", "", 0},
    {"white noise", "", "whitenoise", 0.015},
    {"room echo", "reverb 40 50 60", "", 0},
};
// Held out: never tuned on. espeak-ng's own en-us and en-gb, as in the measure before alignment,
// other variants and accents, festival's other voice, and other noise and a larger room.
const std::vector<Voice> kHeldOutVoices = {
    {"espeak en-us", espeak("en-us", 175, 50)},
    {"espeak en-gb", espeak("en-gb", 175, 50)},
    {"espeak en-gb-x-rp+f3 s160 p65", espeak("en-gb-x-rp+f3", 160, 65)},
    {"espeak en-029+m2 s165 p45", espeak("en-029+m2", 165, 45)},
    {"festival ked_diphone", festival("ked_diphone")},
};
const std::vector<Condition> kHeldOutConditions = {
    {"clean", "", "", 0},
    {"pink noise", "", "pinknoise", 0.03},
    {"large room", "reverb 60 40 90", "", 0},
};

// The costs of a word replaced by the free loop of phones (Recogniser::replacedWords) each take is
// searched at, the chosen one among them.
const std::vector<double> kCosts = {3e-2, 1e-2, 1e-3};

enum class Kind { Right, Other, Half, Silence, Noise };
constexpr const char* kKindNames[] = {"right", "other", "half", "silence", "noise"};

struct Take {
    std::string set, voice, condition;
    int sentence = 0;
    Kind kind = Kind::Right;
    std::string said;                 // "" for silence and noise
    std::string soundCommand;         // for silence and noise
    std::vector<std::string> words;   // of the sentence shown, as written
    std::vector<double> goodness;     // of its scored words
    double covered = 0;               // speechCovered
    double whole = 0;                 // takeGoodness
    bool widened = false;             // aligned again with wider beams
    std::vector<int> frames;          // of each aligned word
    std::vector<double> inSpeech;     // each aligned word's speechShare
    std::vector<double> under;        // each word's wordUnderSpeech
    std::vector<double> underMean;    // each word's mean level under the speech level (a look only)
    std::vector<double> replaced;     // the share of words replaced at each of kCosts
    std::size_t scored = 0;
};

std::vector<short> readRaw(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("could not run: " + command);
    std::vector<short> samples;
    short block[4096];
    for (std::size_t n; (n = std::fread(block, sizeof(short), 4096, pipe)) > 0;)
        samples.insert(samples.end(), block, block + n);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return samples;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

constexpr const char* kRawOut = " -r 16000 -c 1 -b 16 -e signed -t raw - ";

// The take at 16 kHz, with half a second of quiet at each end, through the condition.
std::vector<short> sound(const Take& take, const Voice& voice, const Condition& condition, int index) {
    const std::string wav = "/tmp/say_it_alignment_" + std::to_string(index) + ".wav";
    std::string made;
    if (take.said.empty()) {
        made = "sox -n -r 16000 -c 1 -b 16 " + wav + " " + take.soundCommand;
    } else {
        made = "printf '%s' " + quoted(take.said) + " | " + voice.command + " > " + wav + ".in && sox " + wav +
               ".in -r 16000 -c 1 -b 16 " + wav + " pad 0.5 0.5 " + condition.effects + " && rm " + wav + ".in";
    }
    if (std::system((made + " 2>/dev/null").c_str()) != 0) throw std::runtime_error("failed: " + made);
    std::string read = "sox " + wav + kRawOut;
    if (!take.said.empty() && !condition.noise.empty())
        read = "sox -m " + wav + " -v " + std::to_string(condition.noiseLevel) + " \"|sox " + wav + " -p synth " +
               condition.noise + "\"" + kRawOut;
    std::vector<short> samples = readRaw(read + " 2>/dev/null");
    std::remove(wav.c_str());
    return samples;
}

struct Sentence {
    std::string text;
    std::vector<std::string> words;
};

std::map<int, Sentence> sentences(const content::Package& package) {
    std::map<int, Sentence> found;
    const content::TableReader table(*package.table(cn::sentences::kTable));
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const auto number = table.integer(row, cn::sentences::kSentence);
        const auto text = table.text(row, cn::sentences::kText);
        if (!number || !text) continue;
        Sentence& s = found[static_cast<int>(*number)];
        s.text = *text;
        for (const stage::TextSpan& span : practice::textWords(*text))
            s.words.push_back(text->substr(span.begin, span.end - span.begin));
    }
    return found;
}

std::string joined(const std::vector<std::string>& words, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < words.size(); ++i) out += (i ? " " : "") + words[i];
    return out + ".";
}

std::vector<Take> takesOf(const std::string& set, const std::vector<Voice>& voices,
                          const std::vector<Condition>& conditions, const std::map<int, Sentence>& text) {
    std::vector<Take> takes;
    for (const Voice& voice : voices)
        for (const Condition& condition : conditions)
            for (int sentence = 1; sentence <= 40; ++sentence) {
                const Sentence& shown = text.at(sentence);
                const int other = (sentence + 19) % 40 + 1;
                const std::size_t half = std::max<std::size_t>(1, shown.words.size() / 2);
                for (const auto& [kind, said] : {std::pair{Kind::Right, shown.text},
                                                 std::pair{Kind::Other, text.at(other).text},
                                                 std::pair{Kind::Half, joined(shown.words, half)}})
                    takes.push_back({set, voice.name, condition.name, sentence, kind, said, "", shown.words, {}, 0, 0,
                                     false, {}, {}, {}, {}, {}});
            }
    // Silence (a faint hiss, as a quiet room gives) and noises, each shown over a few sentences.
    const std::pair<const char*, const char*> noises[] = {
        {"silence", "trim 0 3 synth 3 whitenoise vol 0.0005"}, {"white noise", "synth 3 whitenoise vol 0.1"},
        {"pink noise", "synth 3 pinknoise vol 0.2"},          {"brown noise", "synth 3 brownnoise vol 0.3"},
        {"hum", "synth 3 sine 100 vol 0.2"},
    };
    for (const auto& [name, command] : noises)
        for (const int sentence : {1, 9, 17, 25, 33})
            takes.push_back({set, "none", name, sentence + (set == "held-out" ? 3 : 0),
                             std::string(name) == "silence" ? Kind::Silence : Kind::Noise, "", command,
                             text.at(sentence + (set == "held-out" ? 3 : 0)).words, {}, 0, 0, false, {}, {}, {}, {},
                             {}});
    return takes;
}

const Voice& voiceNamed(const std::string& name) {
    for (const auto* voices : {&kCalibrationVoices, &kHeldOutVoices})
        for (const Voice& voice : *voices)
            if (voice.name == name) return voice;
    static const Voice none{"none", ""};
    return none;
}

const Condition& conditionNamed(const std::string& name) {
    for (const auto* conditions : {&kCalibrationConditions, &kHeldOutConditions})
        for (const Condition& condition : *conditions)
            if (condition.name == name) return condition;
    static const Condition none{"none", "", "", 0};
    return none;
}

// The verdicts of the takes of one set at a word threshold.
struct Tally {
    int count[5][3] = {};
    int takes[5] = {};
};

Tally tally(const std::vector<Take>& takes, const std::string& set, const speech::GoodnessThresholds& thresholds) {
    Tally t;
    for (const Take& take : takes) {
        if (take.set != set) continue;
        std::vector<std::string> sentence;
        for (std::size_t i = 0; i < take.scored; ++i) sentence.push_back("w" + std::to_string(i));
        // The share replaced at the chosen cost.
        const std::size_t chosen = static_cast<std::size_t>(
            std::find(kCosts.begin(), kCosts.end(), speech::kReplacedWordCost) - kCosts.begin());
        const double replaced = chosen < take.replaced.size() ? take.replaced[chosen] : 0;
        const speech::TakeFit fit = {take.goodness, take.inSpeech, take.covered, take.whole, take.under, replaced};
        const speech::Judgement j = speech::judgeByGoodness(sentence, fit, thresholds);
        ++t.count[static_cast<int>(take.kind)][static_cast<int>(j.verdict)];
        ++t.takes[static_cast<int>(take.kind)];
    }
    return t;
}

void printTally(const Tally& t) {
    std::printf("| kind | takes | Well said! | Nearly! | Try again: |\n|---|---|---|---|---|\n");
    for (int k = 0; k < 5; ++k)
        std::printf("| %s | %d | %d | %d | %d |\n", kKindNames[k], t.takes[k], t.count[k][0], t.count[k][1],
                    t.count[k][2]);
}

double percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

std::vector<double> numbers(const std::string& list) {
    std::vector<double> values;
    std::istringstream in(list);
    for (std::string value; std::getline(in, value, ',');)
        if (!value.empty()) values.push_back(std::stod(value));
    return values;
}

// The measures of `takes` (made in the same order) as an earlier run dumped them.
void readMeasures(const std::string& file, std::vector<Take>& takes) {
    std::ifstream in(file);
    std::size_t i = 0;
    for (std::string line; std::getline(in, line) && i < takes.size(); ++i) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
        if (fields.size() < 11) throw std::runtime_error("not a dump of this bench: " + file);
        Take& take = takes[i];
        take.covered = std::stod(fields[5]);
        take.whole = std::stod(fields[6]);
        take.widened = fields[7] == "1";
        take.goodness = numbers(fields[8]);
        take.inSpeech = numbers(fields[10]);
        if (fields.size() > 11) take.under = numbers(fields[11]);
        if (fields.size() > 12) take.underMean = numbers(fields[12]);
        if (fields.size() > 13) take.replaced = numbers(fields[13]);
        take.scored = take.goodness.size();
    }
    if (i != takes.size()) throw std::runtime_error("the dump holds " + std::to_string(i) + " takes: " + file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dump, judged;
    std::size_t every = 1;  // --every=N: only every Nth take, for a quick look
    unsigned jobs = 6;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--dump=", 0) == 0) dump = arg.substr(7);
        if (arg.rfind("--jobs=", 0) == 0) jobs = static_cast<unsigned>(std::stoi(arg.substr(7)));
        if (arg.rfind("--judged=", 0) == 0) judged = arg.substr(9);
        if (arg.rfind("--every=", 0) == 0) every = std::stoul(arg.substr(8));
    }
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    const auto taught = practice::pronunciations(package);
    const auto text = sentences(package);
    std::vector<Take> takes = takesOf("calibration", kCalibrationVoices, kCalibrationConditions, text);
    const std::vector<Take> heldOut = takesOf("held-out", kHeldOutVoices, kHeldOutConditions, text);
    takes.insert(takes.end(), heldOut.begin(), heldOut.end());

    if (every > 1) {
        std::vector<Take> some;
        for (std::size_t i = 0; i < takes.size(); i += every) some.push_back(takes[i]);
        takes = std::move(some);
    }
    if (!judged.empty()) {
        readMeasures(judged, takes);
        jobs = 0;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // The library's reading of a model swaps its process-wide log file: one at a time.
    std::mutex reading;
    for (unsigned w = 0; w < jobs; ++w)
        workers.emplace_back([&, w] {
            std::unique_lock lock(reading);
            speech::Listener listener({}, taught);
            speech::Recogniser& ears = listener.recogniser();
            lock.unlock();
            for (std::size_t i; (i = next++) < takes.size();) {
                Take& take = takes[i];
                std::vector<std::string> words;
                for (const std::string& word : take.words)
                    if (const std::string spelt = speech::dictionarySpelling(word); ears.knows(spelt))
                        words.push_back(spelt);
                const std::vector<short> samples =
                    sound(take, voiceNamed(take.voice), conditionNamed(take.condition), static_cast<int>(w));
                take.scored = words.size();
                const speech::Alignment alignment = ears.align(samples, words);
                const speech::TakeFit fit = speech::takeFit(alignment, words.size());
                take.goodness = fit.goodness;
                take.inSpeech = fit.inSpeech;
                take.covered = fit.covered;
                take.whole = fit.whole;
                take.under = fit.under;
                for (const double cost : kCosts) {
                    const int replaced = cost == speech::kReplacedWordCost ? alignment.replaced
                                                                            : ears.replacedWords(samples, words, cost);
                    take.replaced.push_back(words.empty() ? 0.0 : static_cast<double>(replaced) / words.size());
                }
                const double level = speech::speechLevel(alignment.levels);
                for (const speech::Segment& word : alignment.words) {
                    double sum = 0;
                    int n = 0;
                    for (int f = std::max(0, word.first); f <= word.last && f < int(alignment.levels.size()); ++f, ++n)
                        sum += alignment.levels[static_cast<std::size_t>(f)];
                    take.underMean.push_back(n > 0 ? level - sum / n : 100);
                }
                take.widened = alignment.widened;
                for (const speech::Segment& word : alignment.words) take.frames.push_back(word.frames());
                if (i % 200 == 0) std::fprintf(stderr, "%zu of %zu takes\n", i, takes.size());
            }
        });
    for (std::thread& worker : workers) worker.join();

    if (!dump.empty()) {
        std::ofstream out(dump);
        for (const Take& take : takes) {
            out << take.set << '\t' << take.voice << '\t' << take.condition << '\t' << take.sentence << '\t'
                << kKindNames[static_cast<int>(take.kind)] << '\t' << take.covered << '\t' << take.whole << '\t'
                << take.widened << '\t';
            for (const double g : take.goodness) out << g << ',';
            out << '\t';
            for (const int f : take.frames) out << f << ',';
            out << '\t';
            for (const double s : take.inSpeech) out << s << ',';
            out << '\t';
            for (const double u : take.under) out << u << ',';
            out << '\t';
            for (const double r : take.underMean) out << r << ',';
            out << '\t';
            for (const double r : take.replaced) out << r << ',';
            out << '\n';
        }
    }
    const speech::GoodnessThresholds chosen;
    std::vector<std::pair<std::string, speech::GoodnessThresholds>> varied;
    // Each threshold moved alone, the others as chosen.
    const auto vary = [&](const char* name, double speech::GoodnessThresholds::*member, std::vector<double> values) {
        for (const double value : values) {
            speech::GoodnessThresholds moved = chosen;
            moved.*member = value;
            char label[64];
            const char* mark = value == chosen.*member ? " (chosen)" : "";
            if (value <= speech::kNotAligned) std::snprintf(label, sizeof label, "%s off%s", name, mark);
            else std::snprintf(label, sizeof label, "%s %g%s", name, value, mark);
            varied.push_back({label, moved});
        }
    };
    using T = speech::GoodnessThresholds;
    vary("heard", &T::heard, {-60, -45, -35, -25, -15});
    vary("word in speech", &T::inSpeech, {0, 0.3, 0.5, 0.7});
    vary("word under speech", &T::under, {100, 25, 20, 15, 12});
    vary("well said", &T::wellSaid, {-22, -18, -15, -12});
    vary("nearly", &T::nearly, {-30, -25, -22, -18});
    vary("nearly replaced", &T::replaced, {1, 0.75, 0.7, 0.6, 0.5, 0.4});
    vary("covered", &T::covered, {0, 0.5, 0.6, 0.7, 0.8});
    vary("well said whole", &T::wellSaidWhole, {-1e9, -20, -15, -12, -10});
    vary("nearly whole", &T::nearlyWhole, {-1e9, -30, -25, -20, -15});
    for (const std::string set : {"calibration", "held-out"}) {
        std::printf("\n%s, at the thresholds of speech/judge.h:\n", set.c_str());
        printTally(tally(takes, set, chosen));
        std::printf("\n%s, each threshold moved alone:\n", set.c_str());
        std::printf("| thresholds | right: Well said! | right: at least Nearly! | other above Try again: | "
                    "half Well said! | silence or noise above Try again: |\n|---|---|---|---|---|---|\n");
        for (const auto& [name, thresholds] : varied) {
            const Tally t = tally(takes, set, thresholds);
            const int right = t.takes[0];
            std::printf("| %s | %.1f %% | %.1f %% | %d of %d | %d of %d | %d of %d |\n", name.c_str(),
                        percent(t.count[0][0], right), percent(t.count[0][0] + t.count[0][1], right),
                        t.count[1][0] + t.count[1][1], t.takes[1], t.count[2][0], t.takes[2],
                        t.count[3][0] + t.count[3][1] + t.count[4][0] + t.count[4][1], t.takes[3] + t.takes[4]);
        }
    }
    return 0;
}
