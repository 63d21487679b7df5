#include "practice/sentences.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "content/table_reader.h"
#include "practice/names.h"
#include "practice/word_spans.h"
#include "practice/word_times.h"

namespace practice {

namespace {

namespace cn = conversation::names;

// The folder `narrate` built a track's narration in, or empty when the package has none.
std::filesystem::path wordsFolder(const content::Package& package, std::string_view track) {
    const stage::Symbol* symbol = package.symbol(track);
    if (!symbol || symbol->sounds.empty()) return {};
    const auto sound = package.sounds.find(symbol->sounds.front().sound);
    if (sound == package.sounds.end() || !sound->second.narration || sound->second.file.empty()) return {};
    return sound->second.file.parent_path() / track;
}

struct Row {
    int lesson = 0;
    std::string text;
};

std::map<int, Row> sentenceTexts(const content::Package& package) {
    std::map<int, Row> texts;
    const content::Table* table = package.table(cn::sentences::kTable);
    if (!table) return texts;
    const content::TableReader cells(*table);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto sentence = cells.integer(row, cn::sentences::kSentence);
        const auto text = cells.text(row, cn::sentences::kText);
        const auto lesson = cells.integer(row, cn::sentences::kLesson);
        if (sentence && text && lesson) texts[*sentence] = Row{*lesson, *text};
    }
    return texts;
}

// The words of one sentence on its track's frames: each from the frame its speech begins on
// up to the frame it ends on, held inside the sentence's narration and before its stop point,
// which acts already.
std::vector<Word> wordsOnFrames(const Sentence& sentence, double frameRate, const std::vector<SpokenWord>& spoken,
                                const std::vector<std::optional<stage::TextSpan>>& spans) {
    auto frameAt = [&](double seconds) { return sentence.cueFrame + static_cast<int>(std::lround(seconds * frameRate)); };
    std::vector<Word> words;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        if (!spans[i]) continue;
        const int start = std::max(sentence.cueFrame, frameAt(spoken[i].start));
        const int end = std::min(sentence.stopFrame - 1, std::max(start + 1, frameAt(spoken[i].end)));
        if (end > start) words.push_back({*spans[i], start, end});
    }
    return words;
}

}  // namespace

Sentences readSentences(const behaviour::Services& services) {
    const content::Package& package = services.package;
    Sentences sentences;
    const content::Table* table = package.table(cn::narration::kTable);
    if (!table) return sentences;
    const std::map<int, Row> texts = sentenceTexts(package);
    const content::TableReader cells(*table);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto track = cells.text(row, cn::narration::kTrack);
        const auto number = cells.integer(row, cn::narration::kSentence);
        const auto cue = cells.integer(row, cn::narration::kCueFrame);
        const auto stop = cells.integer(row, cn::narration::kStopFrame);
        if (!track || !number || !cue || !stop || *cue < 2 || *stop <= *cue) continue;
        const auto text = texts.find(*number);
        if (text == texts.end()) continue;
        Sentence& sentence = sentences[*number];
        sentence = Sentence{text->second.lesson, *track, *cue, *stop, {}};
        const std::filesystem::path folder = wordsFolder(package, *track);
        if (folder.empty()) continue;
        const auto file = services.platform.readFile(folder / ("s" + std::to_string(*number) + ".words"), kWordFileLimit);
        if (!file) continue;  // a recording, or narration not built: the sentence is just heard
        const auto words = readWordTimes(*file);
        if (!words) continue;
        sentence.words = wordsOnFrames(sentence, package.frameRate, *words, spokenSpans(text->second.text, *words));
    }
    return sentences;
}

}  // namespace practice
