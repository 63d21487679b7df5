#include "practice/slowly_sentences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "content/table_reader.h"
#include "practice/names.h"
#include "practice/word_spans.h"
#include "practice/word_times.h"

namespace practice {

namespace {

namespace cn = conversation::names;

std::map<int, std::string> sentenceTexts(const content::Package& package) {
    std::map<int, std::string> texts;
    const content::Table* table = package.table(cn::sentences::kTable);
    if (!table) return texts;
    const content::TableReader cells(*table);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto sentence = cells.integer(row, cn::sentences::kSentence);
        const auto text = cells.text(row, cn::sentences::kText);
        if (sentence && text) texts[*sentence] = *text;
    }
    return texts;
}

// The sentence a label "sN" names, else nullopt.
std::optional<int> sentenceOf(std::string_view label) {
    if (label.size() < 2 || label.front() != 's') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(label.data() + 1, label.data() + label.size(), number);
    if (error != std::errc() || end != label.data() + label.size() || number < 1) return std::nullopt;
    return number;
}

// The folder narrate built the slow clip's segments in, or empty when the package has none.
std::filesystem::path wordsFolder(const content::Package& package, const stage::Symbol& symbol) {
    if (symbol.sounds.empty()) return {};
    const auto sound = package.sounds.find(symbol.sounds.front().sound);
    if (sound == package.sounds.end() || !sound->second.narration || sound->second.file.empty()) return {};
    return sound->second.file.parent_path() / symbol.name;
}

// The spoken words on the slow clip's frames, each within [first, last), and where the clip
// stops: a breath after the last word, at the latest on `last`.
void placeWords(SlowSentence& sentence, int last, double frameRate, const std::vector<SpokenWord>& spoken,
                const std::vector<std::optional<stage::TextSpan>>& spans) {
    const auto frameAt = [&](double seconds) {
        return sentence.first + static_cast<int>(std::lround(seconds * frameRate));
    };
    int spokenEnd = sentence.first;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        spokenEnd = std::max(spokenEnd, frameAt(spoken[i].end));
        if (!spans[i]) continue;
        const int start = std::max(sentence.first, frameAt(spoken[i].start));
        const int end = std::min(last - 1, std::max(start + 1, frameAt(spoken[i].end)));
        if (end > start) sentence.words.push_back({*spans[i], start, end});
    }
    if (!spoken.empty())
        sentence.stop = std::clamp(spokenEnd + static_cast<int>(std::lround(names::kSlowTailSeconds * frameRate)),
                                   sentence.first + 1, last);
}

}  // namespace

SlowSentences readSlowSentences(const behaviour::Services& services) {
    const content::Package& package = services.package;
    SlowSentences slow;
    const stage::Symbol* symbol = package.symbol(names::kSlowVoiceSymbol);
    if (!symbol) return slow;
    const std::map<int, std::string> texts = sentenceTexts(package);
    const std::filesystem::path folder = wordsFolder(package, *symbol);
    const auto& labels = symbol->labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto number = sentenceOf(labels[i].name);
        const int first = labels[i].frame;
        const int last = i + 1 < labels.size() ? labels[i + 1].frame - 1 : symbol->frameCount;
        const auto text = number ? texts.find(*number) : texts.end();
        if (text == texts.end() || first <= names::kSlowVoiceRest || last <= first) continue;
        SlowSentence& sentence = slow[*number];
        sentence = SlowSentence{first, last, {}};
        if (folder.empty()) continue;
        const auto file = services.platform.readFile(folder / (labels[i].name + ".words"), kWordFileLimit);
        if (!file) continue;  // not built: said, if at all, without marks
        const auto words = readWordTimes(*file);
        if (!words) continue;
        placeWords(sentence, last, package.frameRate, *words, spokenSpans(text->second, *words));
    }
    return slow;
}

}  // namespace practice
