// The narration table and the named narration operations.
#include "conversation/narration.h"

#include "content/table_reader.h"
#include "conversation/names.h"
#include "conversation/sentence_script.h"

namespace conversation {

// Turns the package's narration rows into one slot per sentence, and carries out the starting,
// halting and rewinding of the two tracks. Slots are looked up by sentence or gathered into a
// track's stop frames. The track operations never consult the table: they act on the stage
// directly.
NarrationTable NarrationTable::fromPackage(const content::Package& package) {
    namespace column = names::narration;
    NarrationTable table;
    // Sized before the table is looked up, so a package without one gives a slot for each
    // sentence, all empty.
    table.slots_.resize(kSentenceCount);
    const content::Table* rows = package.table(column::kTable);
    if (!rows) return table;
    const content::TableReader cells(*rows);
    for (std::size_t i = 0; i < cells.rowCount(); ++i) {
        const auto sentence = cells.integer(i, column::kSentence);
        const auto cue = cells.integer(i, column::kCueFrame);
        const auto stop = cells.integer(i, column::kStopFrame);
        if (!sentence || !cue || !stop || *sentence < 1 || *sentence > kSentenceCount) continue;
        // Sentence 1 fills slot 0; a later row for the same sentence replaces the earlier one.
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
    // The sentence number decides the track, not the row's track cell, and the frames come out in
    // sentence order without sorting.
    for (int sentence = 1; sentence <= static_cast<int>(slots_.size()); ++sentence)
        if (trackOf(sentence) == track && slots_[static_cast<std::size_t>(sentence - 1)])
            frames.push_back(slots_[static_cast<std::size_t>(sentence - 1)]->stopFrame);
    return frames;
}

void startCue(stage::Stage& stage, std::string_view track, std::string_view cue) {
    stage.at(track).playFrom(cue);
}

void haltNarration(stage::Stage& stage, const behaviour::Notices& notices) {
    stage.at(names::kFirstHalfTrack).stop();
    stage.at(names::kSecondHalfTrack).stop();
    // Raised once, after both tracks have been stopped, even if neither was playing.
    notices.narrationHalted.raise(stage);
}

void stopNarration(stage::Stage& stage, const behaviour::Notices& notices) {
    for (const std::string_view track : names::kTracks) rewindTrack(stage, track);
    notices.narrationHalted.raise(stage);
}

void rewindTrack(stage::Stage& stage, std::string_view track) { stage.at(track).stopAt(1); }

}  // namespace conversation
