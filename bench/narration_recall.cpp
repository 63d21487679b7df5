// How much of the built narration an independent listener makes out: every sentence and grammar
// page decoded by pocketsphinx's generic US English model with free decoding (its language
// model, no grammar of the text), each file padded with half a second of silence at both ends.
// A word counts as heard when it lies on the longest common run (in order) of the text's words
// and the words decoded, accented letters counting as their plain ones; a file's recall is its
// heard words over its text's words.
//   bench_narration_recall [--narration DIR] [--threads N] [--list]
// Sentences are scored against their text in tables/sentences.tsv, grammar pages against the
// words narrate kept beside them (what the page says). --list prints every file's recall.
#include <pocketsphinx.h>
#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/load_package.h"
#include "text/plain_letters.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us";
constexpr int kRate = 16000;
constexpr double kPadSeconds = 0.5;

// Accented letters as plain ones first: the recogniser's dictionary spells "cafe", and "café"
// would otherwise be cut at its "é" into a word no one says.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const unsigned char c : text::plainLetters(text) + " ") {
        if (std::isalnum(c) || c == '\'') {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::size_t commonRun(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            next[j] = a[i - 1] == b[j - 1] ? row[j - 1] + 1 : std::max(row[j], next[j - 1]);
        std::swap(row, next);
    }
    return row[b.size()];
}

// The file as 16 kHz mono with the padding, or empty when it cannot be read.
std::vector<short> padded16k(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    std::vector<float> mono(static_cast<std::size_t>(info.frames));
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = samples[i * static_cast<std::size_t>(info.channels)];
    std::vector<float> resampled(mono.size() * kRate / static_cast<std::size_t>(info.samplerate) + 16);
    std::size_t produced = 0;
    soxr_oneshot(info.samplerate, kRate, 1, mono.data(), mono.size(), nullptr, resampled.data(), resampled.size(),
                 &produced, nullptr, nullptr, nullptr);
    const auto pad = static_cast<std::size_t>(kPadSeconds * kRate);
    std::vector<short> out(pad, 0);
    for (std::size_t i = 0; i < produced; ++i)
        out.push_back(static_cast<short>(std::clamp(resampled[i], -1.0f, 1.0f) * 32767));
    out.insert(out.end(), pad, 0);
    return out;
}

struct Item {
    std::string name;
    fs::path file;
    std::vector<std::string> reference;
    bool page = false;
    double recall = 0;
    std::string heard;
};

std::vector<std::string> wordsFile(const fs::path& file) {
    std::ifstream in(file);
    std::string line, words;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#' || line.rfind("word\t", 0) == 0) continue;
        words += line.substr(0, line.find('\t')) + " ";
    }
    return wordsOf(words);
}

std::vector<Item> items(const content::Package& package, const fs::path& narration) {
    std::vector<Item> out;
    const content::Table& sentences = *package.table("sentences");
    const content::Table& rows = *package.table("narration");
    std::map<std::string, std::string> text;
    const std::size_t number = *sentences.columnIndex("sentence"), words = *sentences.columnIndex("text");
    for (const auto& cells : sentences.rows) text[cells[number]] = cells[words];
    for (const auto& cells : rows.rows) {
        const std::string sentence = cells[*rows.columnIndex("sentence")];
        const std::string track = cells[*rows.columnIndex("track")];
        out.push_back({"sentence " + sentence, narration / track / ("s" + sentence + ".ogg"), wordsOf(text[sentence]), false, 0, ""});
    }
    for (const auto& entry : fs::directory_iterator(narration)) {
        if (!entry.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(entry.path())) {
            const fs::path path = file.path();
            if (path.extension() != ".ogg" || path.stem().string().rfind("page", 0) != 0) continue;
            out.push_back({entry.path().filename().string() + "/" + path.stem().string(), path,
                           wordsFile(fs::path(path).replace_extension(".words")), true, 0, ""});
        }
    }
    return out;
}

ps_decoder_t* decoder() {
    const std::string hmm = std::string(kModel) + "/en-us", lm = std::string(kModel) + "/en-us.lm.bin",
                      dict = std::string(kModel) + "/cmudict-en-us.dict";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                   dict.c_str(), "-logfn", "/dev/null", nullptr);
    return config ? ps_init(config) : nullptr;
}

void decode(ps_decoder_t* ps, Item& item) {
    const std::vector<short> audio = padded16k(item.file);
    ps_start_utt(ps);
    ps_process_raw(ps, audio.data(), audio.size(), FALSE, TRUE);
    ps_end_utt(ps);
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    item.heard = hyp ? hyp : "";
    const std::vector<std::string> heard = wordsOf(item.heard);
    item.recall = item.reference.empty() ? 1
                                         : static_cast<double>(commonRun(item.reference, heard)) /
                                               static_cast<double>(item.reference.size());
}

void summarise(const char* what, const std::vector<const Item*>& group) {
    double sum = 0;
    int low = 0;
    for (const Item* item : group) {
        sum += item->recall;
        low += item->recall < 0.5;
    }
    std::printf("%s: %zu files, mean recall %.3f, %d under 0.5\n", what, group.size(),
                group.empty() ? 0.0 : sum / static_cast<double>(group.size()), low);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path narration = fs::path(COURSE_BINARY_DIR) / "narration";
    unsigned threads = 4;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--narration" && i + 1 < argc) narration = argv[++i];
        else if (arg == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (arg == "--list") list = true;
        else {
            std::fprintf(stderr, "usage: bench_narration_recall [--narration DIR] [--threads N] [--list]\n");
            return 2;
        }
    }
    const content::Package package = content::loadPackage(fs::path(COURSE_SOURCE_DIR) / "course", {narration});
    std::vector<Item> all = items(package, narration);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // The library's set-up and tear-down share state across decoders: one at a time.
    std::mutex setUp;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            ps_decoder_t* ps = nullptr;
            {
                const std::lock_guard lock(setUp);
                ps = decoder();
            }
            if (!ps) return;
            for (std::size_t i; (i = next++) < all.size();) decode(ps, all[i]);
            const std::lock_guard lock(setUp);
            ps_free(ps);
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<const Item*> sentences, pages;
    for (const Item& item : all) (item.page ? pages : sentences).push_back(&item);
    if (list) {
        for (const Item& item : all) std::printf("%.2f\t%s\t%s\n", item.recall, item.name.c_str(), item.heard.c_str());
    }
    summarise("sentences", sentences);
    summarise("grammar pages", pages);
    return 0;
}
