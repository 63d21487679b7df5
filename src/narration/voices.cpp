// Reading the voices table.
#include "narration/voices.h"

#include <algorithm>
#include <optional>

#include "narration/synthesiser_voices.h"
#include "narration/table_cells.h"

namespace narration {

namespace {

// Outside these a voice stops sounding like a person reading to a learner.
constexpr double kLowestPitch = 60, kHighestPitch = 400;
// Here the smaller number is the faster, the reverse of `Segment::pace`, where 0.7 is slower. That
// is why the fastest pace is the lower bound in the test below.
constexpr double kFastestPace = 0.7, kSlowestPace = 1.6;
// Beyond these the shifted voice stops sounding human.
constexpr double kLowestFormants = 0.8, kHighestFormants = 1.3;

}  // namespace

// Builds the map from speaker to voice, leaving out any row with a problem. A speaker whose row is
// refused is therefore missing from the map, and `checkSpeakers` reports that speaker's segments
// as well.
VoiceTable readVoices(const content::Package& package, const std::map<std::string, std::vector<std::string>>& known) {
    VoiceTable out;
    const content::Table* table = package.table(kVoicesTable);
    if (!table) {
        out.problems.push_back({{"package.course", 0}, "the package declares no table \"voices\""});
        return out;
    }
    const TableCells cells(*table, {"speaker", "voice", "pitch", "pace"}, out.problems);
    if (!cells.ok()) return out;
    // These two columns are optional, so they are not among those `TableCells` requires and must
    // be looked for before their cells are read.
    const bool namesSynthesiser = table->columnIndex("synthesiser").has_value();
    const bool shiftsFormants = table->columnIndex("formants").has_value();
    for (std::size_t row = 0; row < cells.rows(); ++row) {
        const std::string synthesiser = namesSynthesiser ? cells.text(row, "synthesiser") : kDefaultSynthesiser;
        const std::string& voice = cells.text(row, "voice");
        // Read before the voice is checked, so that bad numbers are reported even in a row whose
        // voice is refused.
        const auto pitch = cells.number(row, "pitch");
        const auto pace = cells.number(row, "pace");
        const auto offered = known.find(synthesiser);
        if (offered == known.end()) {
            cells.report(row, "synthesiser \"" + synthesiser + "\" is not one narrate speaks with");
            continue;
        }
        // The voice is sought among those of its own synthesiser, as names are shared between
        // them: "slt" belongs to both flite and rhvoice, but "rms" with rhvoice is refused.
        if (std::find(offered->second.begin(), offered->second.end(), voice) == offered->second.end()) {
            cells.report(row, "voice \"" + voice + "\" is not one " + synthesiser + " offers");
            continue;
        }
        // Without the column the value is 1, which lies within the limits, so the message below
        // never reads a cell that does not exist.
        const auto formants = shiftsFormants ? cells.number(row, "formants") : std::optional<double>(1.0);
        if (!pitch || !pace || !formants) continue;
        if (*pitch < kLowestPitch || *pitch > kHighestPitch) {
            cells.report(row, "pitch " + cells.text(row, "pitch") + " Hz lies outside 60 to 400");
            continue;
        }
        if (*pace < kFastestPace || *pace > kSlowestPace) {
            cells.report(row, "pace " + cells.text(row, "pace") + " lies outside 0.7 to 1.6");
            continue;
        }
        if (*formants < kLowestFormants || *formants > kHighestFormants) {
            cells.report(row, "formants " + cells.text(row, "formants") + " lies outside 0.8 to 1.3");
            continue;
        }
        const VoiceChoice choice{synthesiser, voice, *pitch, *pace, *formants};
        // The first good row for a speaker stands; a later one is reported and dropped.
        if (!out.bySpeaker.emplace(cells.text(row, "speaker"), choice).second)
            cells.report(row, "speaker \"" + cells.text(row, "speaker") + "\" is given twice");
    }
    return out;
}

// Reports once per segment, not once per speaker, at the table row the segment came from. The
// speaker's name must match exactly, including case.
void checkSpeakers(const VoiceTable& voices, const std::vector<Segment>& segments,
                   std::vector<content::Problem>& problems) {
    for (const Segment& segment : segments) {
        if (!voices.bySpeaker.contains(segment.speaker)) {
            problems.push_back({segment.origin, "segment " + segment.name() + ": speaker \"" + segment.speaker +
                                                    "\" has no row in table \"voices\""});
        }
    }
}

}  // namespace narration
