// The narration table and the named narration operations.
#include "conversation/narration.h"

#include <charconv>

#include "conversation/sentence_script.h"

namespace conversation {

namespace {

std::optional<int> number(const std::string& cell) {
    int value = 0;
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size()) return std::nullopt;
    return value;
}

}  // namespace

NarrationTable NarrationTable::fromPackage(const content::Package& package) {
    NarrationTable table;
    table.slots_.resize(kSentenceCount);
    const content::Table* rows = package.table("narration");
    if (!rows) return table;
    const auto sentenceColumn = rows->columnIndex("sentence");
    const auto cueColumn = rows->columnIndex("cueframe");
    const auto stopColumn = rows->columnIndex("stopframe");
    if (!sentenceColumn || !cueColumn || !stopColumn) return table;
    for (const auto& row : rows->rows) {
        const auto sentence = number(row[*sentenceColumn]);
        const auto cue = number(row[*cueColumn]);
        const auto stop = number(row[*stopColumn]);
        if (!sentence || !cue || !stop || *sentence < 1 || *sentence > kSentenceCount) continue;
        table.slots_[static_cast<std::size_t>(*sentence - 1)] = NarrationSlot{*cue, *stop};
    }
    return table;
}

std::optional<NarrationSlot> NarrationTable::slotOf(int sentence) const {
    if (sentence < 1 || sentence > static_cast<int>(slots_.size())) return std::nullopt;
    return slots_[static_cast<std::size_t>(sentence - 1)];
}

std::vector<int> NarrationTable::stopPoints(std::string_view track) const {
    std::vector<int> frames;
    for (int sentence = 1; sentence <= static_cast<int>(slots_.size()); ++sentence)
        if (trackOf(sentence) == track && slots_[static_cast<std::size_t>(sentence - 1)])
            frames.push_back(slots_[static_cast<std::size_t>(sentence - 1)]->stopFrame);
    return frames;
}

void startCue(stage::Stage& stage, std::string_view track, std::string_view cue) {
    stage.at(track).playFrom(cue);
}

void haltNarration(stage::Stage& stage) {
    stage.at("mysound").stop();
    stage.at("mysound2").stop();
}

void rewindTrack(stage::Stage& stage, std::string_view track) { stage.at(track).stopAt(1); }

}  // namespace conversation
