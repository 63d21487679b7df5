// Gathering segments from the sentence tables and the segment tables.
#include "narration/segment_list.h"

#include <algorithm>
#include <map>

#include "narration/table_cells.h"

namespace narration {

namespace {

// Gathers segments into `out`. `sentences` and `segmentTable` turn rows into segments and pass
// them to `add`, which checks them against the track and fills in the sound; `checkDistinct` then
// compares the segments that were accepted.
struct Gathering {
    const content::Package& package;
    SegmentList& out;

    // Where the track's narration sound stands at the segment's first frame.
    void add(Segment segment, const TableCells& cells, std::size_t row) {
        const stage::Symbol* track = package.symbol(segment.track);
        if (!track) return cells.report(row, "no clip symbol is named \"" + segment.track + "\"");
        // The end must come strictly after the start, so frames 10 to 10 are refused. The start
        // needs no lower bound here, as `TableCells::frame` has already held it to 1 or more.
        if (segment.endFrame <= segment.startFrame || segment.endFrame > track->frameCount) {
            return cells.report(row, "segment " + segment.name() + ": frames " + std::to_string(segment.startFrame) +
                                         " to " + std::to_string(segment.endFrame) + " do not lie within " +
                                         segment.track + "'s " + std::to_string(track->frameCount) + " frames");
        }
        // One narration sound must cover the whole stretch; two sounds that meet in the middle of
        // it do not do. `contains` comes before `at`, which would throw for a sound the package
        // lacks.
        const stage::SoundSegment* sound = track->soundAt(segment.startFrame);
        if (!sound || !package.sounds.contains(sound->sound) || !package.sounds.at(sound->sound).narration ||
            sound->span.last < segment.endFrame) {
            return cells.report(row, "segment " + segment.name() + ": " + segment.track +
                                         " has no narration sound over frames " + std::to_string(segment.startFrame) +
                                         " to " + std::to_string(segment.endFrame));
        }
        segment.sound = sound->sound;
        // A sound that begins on frame 101 at 2 s into its recording, with a segment from frame
        // 125 at 12 frames a second, gives 2 + 24 / 12 = 4 s.
        segment.soundStart = sound->startSeconds + (segment.startFrame - sound->span.first) / package.frameRate;
        out.segments.push_back(std::move(segment));
    }

    void sentences() {
        const content::Table* narration = package.table("narration");
        const content::Table* sentences = package.table("sentences");
        // A package without both tables simply has no sentence segments; that is not a problem
        // here.
        if (!narration || !sentences) return;
        const TableCells lines(*sentences, {"sentence", "speaker", "text"}, out.problems);
        // Both tables are checked before either result is tested, so missing columns in both are
        // reported together.
        const TableCells cues(*narration, {"track", "sentence", "cueframe", "stopframe"}, out.problems);
        if (!lines.ok() || !cues.ok()) return;
        std::map<std::string, std::size_t> rowOf;
        // Sentence numbers are matched as text, so "07" does not find "7". `emplace` keeps the
        // first row of a repeated number.
        for (std::size_t row = 0; row < lines.rows(); ++row) rowOf.emplace(lines.text(row, "sentence"), row);
        for (std::size_t row = 0; row < cues.rows(); ++row) {
            const std::string& number = cues.text(row, "sentence");
            const auto line = rowOf.find(number);
            // The frames are read before the sentence is looked up in earnest, so a bad frame cell
            // is reported even in a row whose sentence is unknown.
            const auto start = cues.frame(row, "cueframe");
            const auto end = cues.frame(row, "stopframe");
            if (line == rowOf.end()) {
                cues.report(row, "sentence \"" + number + "\" is not a row of table \"sentences\"");
                continue;
            }
            if (!start || !end) continue;
            // Sentence 17 becomes segment "s17". The empty sound and the 0 after it are
            // placeholders that `add` fills in; the 1 is the speaker's own pace.
            add(Segment{cues.text(row, "track"), "s" + number, *start, *end, lines.text(line->second, "text"),
                        lines.text(line->second, "speaker"), {}, 0, 1,
                        {narration->origin.file, narration->rowLines[row]}},
                cues, row);
        }
    }

    void segmentTable(const content::Table& table) {
        const TableCells cells(table, {"track", "segment", "startframe", "endframe", "speaker", "text"}, out.problems);
        if (!cells.ok()) return;
        const bool paced = table.columnIndex("pace").has_value();
        for (std::size_t row = 0; row < cells.rows(); ++row) {
            const auto start = cells.frame(row, "startframe");
            const auto end = cells.frame(row, "endframe");
            // Without the column the pace is exactly 1, which passes the range test below. So the
            // message there, which reads the cell "pace", is reached only when the column exists.
            const auto pace = paced ? cells.number(row, "pace") : std::optional<double>(1.0);
            if (!start || !end || !pace) continue;
            // Both limits are themselves allowed.
            if (*pace < kSlowestSegmentPace || *pace > kFastestSegmentPace) {
                cells.report(row, "pace " + cells.text(row, "pace") + " lies outside 0.5 to 1.5");
                continue;
            }
            Segment segment{cells.text(row, "track"), cells.text(row, "segment"), *start, *end, cells.text(row, "text"),
                            cells.text(row, "speaker"), {}, 0, *pace, {table.origin.file, table.rowLines[row]}};
            add(std::move(segment), cells, row);
        }
    }

    // Two segments of one name would share their files; two that overlap on one track would
    // speak over each other.
    void checkDistinct() {
        // These maps point into `out.segments`, so nothing may be added to that vector while they
        // are in use.
        std::map<std::string, const Segment*> byName;
        std::map<std::string, std::vector<const Segment*>> byTrack;
        for (const Segment& segment : out.segments) {
            if (!byName.emplace(segment.name(), &segment).second)
                out.problems.push_back({segment.origin, "segment " + segment.name() + " is given twice"});
            byTrack[segment.track].push_back(&segment);
        }
        for (auto& [track, segments] : byTrack) {
            std::sort(segments.begin(), segments.end(),
                      [](const Segment* a, const Segment* b) { return a->startFrame < b->startFrame; });
            // Comparing neighbours in order of start is enough to catch a track with an overlap,
            // though not to name each overlapping pair: of 10 to 100, 20 to 30 and 40 to 50, only
            // the second is reported.
            for (std::size_t i = 1; i < segments.size(); ++i) {
                // Segments may share a boundary frame: after 10 to 20, a start at 20 is accepted
                // and one at 19 is reported.
                if (segments[i]->startFrame < segments[i - 1]->endFrame) {
                    out.problems.push_back({segments[i]->origin, "segment " + segments[i]->name() +
                                                                     " begins before " + segments[i - 1]->name() +
                                                                     " ends"});
                }
            }
        }
    }
};

}  // namespace

SegmentList narrationSegments(const content::Package& package) {
    SegmentList list;
    Gathering gathering{package, list};
    gathering.sentences();
    for (const auto& [name, table] : package.tables) {
        if (name.starts_with(kSegmentTablePrefix)) gathering.segmentTable(table);
    }
    // Runs last, so that segments from sentences and from segment tables are compared with one
    // another too.
    gathering.checkDistinct();
    return list;
}

}  // namespace narration
