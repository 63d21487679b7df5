// Reading the voices table.
#include "narration/voices.h"

#include <algorithm>

#include "narration/table_cells.h"

namespace narration {

namespace {

// Outside these a voice stops sounding like a person reading to a learner.
constexpr double kLowestPitch = 60, kHighestPitch = 400;
constexpr double kFastestPace = 0.7, kSlowestPace = 1.6;

}  // namespace

VoiceTable readVoices(const content::Package& package, const std::vector<std::string>& known) {
    VoiceTable out;
    const content::Table* table = package.table(kVoicesTable);
    if (!table) {
        out.problems.push_back({{"package.course", 0}, "the package declares no table \"voices\""});
        return out;
    }
    const TableCells cells(*table, {"speaker", "voice", "pitch", "pace"}, out.problems);
    if (!cells.ok()) return out;
    for (std::size_t row = 0; row < cells.rows(); ++row) {
        const std::string& voice = cells.text(row, "voice");
        const auto pitch = cells.number(row, "pitch");
        const auto pace = cells.number(row, "pace");
        if (std::find(known.begin(), known.end(), voice) == known.end()) {
            cells.report(row, "voice \"" + voice + "\" is not one the synthesiser offers");
            continue;
        }
        if (!pitch || !pace) continue;
        if (*pitch < kLowestPitch || *pitch > kHighestPitch) {
            cells.report(row, "pitch " + cells.text(row, "pitch") + " Hz lies outside 60 to 400");
            continue;
        }
        if (*pace < kFastestPace || *pace > kSlowestPace) {
            cells.report(row, "pace " + cells.text(row, "pace") + " lies outside 0.7 to 1.6");
            continue;
        }
        if (!out.bySpeaker.emplace(cells.text(row, "speaker"), VoiceChoice{voice, *pitch, *pace}).second)
            cells.report(row, "speaker \"" + cells.text(row, "speaker") + "\" is given twice");
    }
    return out;
}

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
