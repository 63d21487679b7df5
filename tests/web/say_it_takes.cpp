// say_it_takes: takes of the course's narration judged by the desktop's in-process Listener, for
// the test that holds the page's worker to the same judgements (say_it_worker_test.mjs). Writes
// into FOLDER each take's samples (mono 32-bit floats, as the page's module posts them) and
// takes.json: the course's words and taught pronunciations as the page sends them, and per take
// its samples' file, rate, sentence and the desktop's judgement as a line.
//   say_it_takes FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>

#include "audio/sound_data.h"
#include "content/load_package.h"
#include "practice/say_it_words.h"
#include "say_it/narrated_take.h"
#include "speech/judgement_wire.h"
#include "speech/recogniser/listener.h"

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: say_it_takes FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    const auto taught = practice::pronunciations(package);
    speech::Listener listener({}, taught);
    std::string pronunciations;
    for (const speech::Pronunciation& word : taught) pronunciations += word.word + '\t' + word.phones + '\n';
    std::ofstream json(folder / "takes.json");
    json << "{\"taught\": " << jsonString(pronunciations)
         << ",\n \"takes\": [";
    // Each take's sentence and the sentence it is judged against: itself, or another.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {23, 23}, {88, 88}, {61, 1}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const say_it::NarratedTake take = say_it::narratedTake(package, cases[i].first);
        const std::vector<std::string> sentence = say_it::narratedTake(package, cases[i].second).words;
        const std::string line =
            speech::encodeJudgement(listener.judge(take.samples, audio::kMixRate, sentence));
        const std::string file = "take" + std::to_string(i) + ".f32";
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(take.samples.data()),
                   static_cast<std::streamsize>(take.samples.size() * sizeof(float)));
        std::string joined;
        for (const std::string& word : sentence) joined += word + '\n';
        json << (i ? ",\n  " : "\n  ") << "{\"samples\": " << jsonString(file) << ", \"rate\": " << audio::kMixRate
             << ", \"sentence\": " << jsonString(joined) << ", \"line\": " << jsonString(line) << "}";
    }
    json << "]}\n";
    return json ? 0 : 1;
}
