#include "practice/follow_words.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/table_reader.h"
#include "conversation/delay.h"
#include "conversation/narration.h"
#include "practice/names.h"
#include "practice/word_spans.h"
#include "practice/word_times.h"
#include "stage/stage.h"

namespace practice {

namespace {

namespace cn = conversation::names;

// One spoken word of a sentence: where it stands in the text, and the frames of its track
// its speech runs over, [start, end).
struct Word {
    stage::TextSpan span;
    int start = 0;
    int end = 0;
};

struct SentenceWords {
    std::string track;
    std::vector<Word> words;
};

// What a track's frame does to the shown sentence's text: marks a word, or clears the mark.
struct Mark {
    int sentence = 0;
    stage::TextSpan span;  // empty: clear
};

// Shared by the marks and the tap on a word: the words of every sentence, and for each track
// the frame where a word said alone ends.
struct Following {
    std::map<int, SentenceWords> sentences;
    std::map<std::string, int, std::less<>> soloEnd;
};

std::optional<stage::ClipRef> shownText(stage::Stage& stage, int sentence) {
    const std::optional<stage::ClipRef> conversation = stage.find(cn::kConversation);
    if (!conversation || conversation->currentFrame() != sentence) return std::nullopt;
    return conversation->findChild(names::kSentenceText);
}

// The mark goes on the text only while the conversation shows the sentence whose narration
// carries it: a track stepped away from narrates on a sentence no longer shown.
void applyMark(stage::ClipRef track, int frame, const Mark& mark, Following& following) {
    stage::Stage& stage = track.stage();
    const auto solo = following.soloEnd.find(track.name());
    if (solo != following.soloEnd.end() && solo->second == frame) {
        following.soloEnd.erase(solo);
        track.stop();
        if (const auto text = shownText(stage, mark.sentence)) text->setHighlight({});
        return;
    }
    if (const auto text = shownText(stage, mark.sentence)) text->setHighlight(mark.span);
}

// A tap on a word of the shown sentence says that word alone: the narration and any pause are
// ended as by the pause button, and the sentence's track plays the word's frames only.
void sayWord(const stage::Event& e, Following& following) {
    if (!e.textIndex) return;
    stage::Stage& stage = e.current.stage();
    const int sentence = e.current.currentFrame();
    const auto found = following.sentences.find(sentence);
    if (found == following.sentences.end() || e.target.name() != names::kSentenceText) return;
    const std::size_t at = *e.textIndex;
    for (const Word& word : found->second.words) {
        if (at < word.span.begin || at >= word.span.end) continue;
        conversation::haltNarration(stage);
        conversation::cancelDelay(stage);
        following.soloEnd[found->second.track] = word.end;
        stage.at(found->second.track).playFrom(word.start);
        e.target.setHighlight(word.span);
        return;
    }
}

// The folder `narrate` built a track's narration in, or empty when the package has none.
std::filesystem::path wordsFolder(const content::Package& package, std::string_view track) {
    const stage::Symbol* symbol = package.symbol(track);
    if (!symbol || symbol->sounds.empty()) return {};
    const auto sound = package.sounds.find(symbol->sounds.front().sound);
    if (sound == package.sounds.end() || !sound->second.narration || sound->second.file.empty()) return {};
    return sound->second.file.parent_path() / track;
}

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

// The words of one sentence on its track's frames: each from the frame its speech begins on
// up to the frame it ends on, held inside the sentence's narration and before its stop point,
// which acts already.
std::vector<Word> wordsOnFrames(int cueFrame, int stopFrame, double frameRate, const std::vector<SpokenWord>& spoken,
                                const std::vector<std::optional<stage::TextSpan>>& spans) {
    auto frameAt = [&](double seconds) { return cueFrame + static_cast<int>(std::lround(seconds * frameRate)); };
    std::vector<Word> words;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        if (!spans[i]) continue;
        const int start = std::max(cueFrame, frameAt(spoken[i].start));
        const int end = std::min(stopFrame - 1, std::max(start + 1, frameAt(spoken[i].end)));
        if (end > start) words.push_back({*spans[i], start, end});
    }
    return words;
}

// Each word marked from its first frame, the mark cleared where it ends unless the next word
// begins there.
void addMarks(std::map<int, Mark>& marks, int sentence, const std::vector<Word>& words) {
    for (const Word& word : words)
        if (!marks.contains(word.end)) marks[word.end] = Mark{sentence, {}};
    for (const Word& word : words) marks[word.start] = Mark{sentence, word.span};
}

}  // namespace

WireWordTaps installFollowWords(stage::ScriptBook& scripts, const course::Services& services) {
    const content::Package& package = services.package;
    const content::Table* table = package.table(cn::narration::kTable);
    if (!table) return {};
    const std::map<int, std::string> texts = sentenceTexts(package);
    const content::TableReader cells(*table);
    std::map<std::string, std::map<int, Mark>, std::less<>> marksByTrack;
    const auto following = std::make_shared<Following>();
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto track = cells.text(row, cn::narration::kTrack);
        const auto sentence = cells.integer(row, cn::narration::kSentence);
        const auto cue = cells.integer(row, cn::narration::kCueFrame);
        const auto stop = cells.integer(row, cn::narration::kStopFrame);
        if (!track || !sentence || !cue || !stop || !texts.contains(*sentence)) continue;
        const std::filesystem::path folder = wordsFolder(package, *track);
        if (folder.empty()) continue;
        const auto file = services.platform.readFile(folder / ("s" + std::to_string(*sentence) + ".words"),
                                                     kWordFileLimit);
        if (!file) continue;  // a recording, or narration not built: the sentence is just heard
        const auto words = readWordTimes(*file);
        if (!words) continue;
        const std::string& text = texts.at(*sentence);
        std::vector<Word> onFrames = wordsOnFrames(*cue, *stop, package.frameRate, *words, spokenSpans(text, *words));
        addMarks(marksByTrack[*track], *sentence, onFrames);
        following->sentences[*sentence] = SentenceWords{*track, std::move(onFrames)};
    }
    for (auto& [track, marks] : marksByTrack) {
        stage::FrameActions& actions = scripts.script(track);
        for (const auto& [frame, mark] : marks)
            if (frame > 1 && !actions.at(frame))
                actions.frame(frame, [frame, mark, following](stage::ClipRef self) {
                    applyMark(self, frame, mark, *following);
                });
    }
    if (following->sentences.empty()) return {};
    return [following](stage::Stage& stage) {
        if (const auto conversation = stage.find(cn::kConversation))
            conversation->on(stage::EventType::Click, "practice.sayWord",
                             [following](const stage::Event& e) { sayWord(e, *following); });
        // Once the narration is halted no word is being spoken: the mark goes with it. These
        // handlers come after the controls' own, which the root wired first.
        for (const std::string_view control : names::kNarrationHalters)
            if (const auto clip = stage.find(control))
                clip->on(stage::EventType::Click, "practice.clearMark", [](const stage::Event& e) {
                    if (const auto text = e.current.stage().find(names::kSentenceTextPath)) text->setHighlight({});
                });
    };
}

}  // namespace practice
