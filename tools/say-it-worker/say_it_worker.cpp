// say-it-worker: the recogniser built for the page's Web Worker (web/say-it/worker.js), which
// fetches the model into this module's memory file system and then asks it to judge takes.
// One recogniser, read once; every answer is a judgement as a line (speech/judgement_wire.h),
// or an empty line when the recogniser cannot listen.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "speech/judgement_wire.h"
#include "speech/recogniser/listener.h"

namespace {

std::unique_ptr<speech::Listener> listener;
std::string answer;  // the last judgement's line, read by the worker before the next take

// The lines of `text`, each a word ("\n" after each).
std::vector<std::string> lines(const char* text) {
    std::vector<std::string> found;
    std::string line;
    for (const char* c = text; *c; ++c) {
        if (*c != '\n') {
            line += *c;
        } else if (!line.empty()) {
            found.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty()) found.push_back(std::move(line));
    return found;
}

}  // namespace

// Reads the recogniser from `acoustic` (the model's folder) and `dictionary`, taught `taught`
// ("word\tphones" lines): 1 once it is read, 0 when it cannot be.
extern "C" EMSCRIPTEN_KEEPALIVE int say_it_ready(const char* acoustic, const char* dictionary, const char* taught) {
    std::vector<speech::Pronunciation> words;
    for (const std::string& line : lines(taught))
        if (const auto tab = line.find('\t'); tab != std::string::npos)
            words.push_back({line.substr(0, tab), line.substr(tab + 1)});
    try {
        speech::ModelFiles files;
        files.acoustic = acoustic;
        files.dictionary = dictionary;
        listener = std::make_unique<speech::Listener>(files, std::move(words));
        listener->recogniser();
        return 1;
    } catch (const std::exception&) {
        listener.reset();
        return 0;
    }
}

// Judges `count` samples at `rate` against `sentence` (a word a line).
extern "C" EMSCRIPTEN_KEEPALIVE const char* say_it_judge(const float* samples, int count, double rate,
                                                         const char* sentence) {
    answer.clear();
    if (!listener) return answer.c_str();
    try {
        const std::span<const float> take(samples, static_cast<std::size_t>(count));
        answer = speech::encodeJudgement(listener->judge(take, rate, lines(sentence)));
    } catch (const std::exception&) {
        answer.clear();
    }
    return answer.c_str();
}
