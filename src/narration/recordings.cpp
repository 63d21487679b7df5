// Finding and checking the recordings of a package.
#include "narration/said_as.h"
#include "narration/recordings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "audio/sound_error.h"
#include "audio/sound_file.h"
#include "narration/segment_list.h"
#include "narration/synthesiser_voices.h"
#include "narration/voices.h"

namespace narration {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 5> kExtensions = {".wav", ".flac", ".ogg", ".opus", ".mp3"};

// The comparison is exact and case-sensitive, and `extension()` gives the last suffix alone:
// "s17.ogg" is taken, while "s17.OGG" and "s17.ogg.bak" are not.
bool takenExtension(const fs::path& file) {
    for (const char* extension : kExtensions) {
        if (file.extension() == extension) return true;
    }
    return false;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

// One pass over the recordings folder. It holds references, so the package, the name map and the
// result must outlive it. An entry goes through `plain`, then the name checks in `track`, then
// `fits`; whichever refuses it reports through `problem`, and an entry that passes them all lands
// in `out.bySegment`.
struct Scan {
    const content::Package& package;
    const std::map<std::string, const Segment*>& byName;
    RecordingScan& out;

    // The entry as found under the package's folder, never what a link leads to, so that the
    // author sees which file is meant (and a link in a loop cannot throw here).
    std::string named(const fs::path& file) const { return file.lexically_relative(package.folder).generic_string(); }

    // The location's line is 0 because the problem concerns the entry as a whole, not a row of a
    // table.
    void problem(const fs::path& file, const std::string& message) {
        out.problems.push_back({{named(file), 0}, message});
    }

    // lstat: the entry itself, never what it leads to, so a FIFO or a link is seen as such.
    bool plain(const fs::path& file) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) {
            problem(file, "cannot be read");
            return false;
        }
        if (S_ISLNK(status.st_mode)) {
            // `stat` follows the link and overwrites `status`, so the kind tests further down
            // judge the target: a link to a folder is reported as a folder. Neither `lstat` nor
            // `stat` opens the file, so a FIFO cannot block here.
            if (::stat(file.c_str(), &status) != 0) {
                problem(file, errno == ELOOP ? "is a link in a loop of links, leading to no file"
                                             : "is a link that leads nowhere");
                return false;
            }
            std::error_code targetError, baseError;
            const fs::path target = fs::canonical(file, targetError);
            const fs::path base = fs::canonical(package.folder, baseError);
            // Both paths are resolved of links first, then compared component by component; the
            // target lies inside when the whole of the base is used up. With base /a/pkg,
            // /a/pkg/x.ogg passes, while /a/pkg2/x.ogg stops at "pkg" against "pkg2" and is
            // refused, which a comparison of plain string prefixes would let through.
            const auto [end, at] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
            if (targetError || baseError || end != base.end()) {
                problem(file, "is a link that leads outside the package");
                return false;
            }
        }
        if (S_ISREG(status.st_mode)) return true;
        problem(file, S_ISDIR(status.st_mode)    ? "is a folder, not a recording"
                      : S_ISFIFO(status.st_mode) ? "is a FIFO, not a recording"
                                                 : "is not a plain file, not a recording");
        return false;
    }

    // Takes one track's folder, whose own name is the first half of the segment names.
    void track(const fs::path& folder) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const fs::path file = entry.path();
            if (!plain(file)) continue;
            // Built to match `Segment::name()`: mysound/s17.ogg gives "mysound/s17". The stem
            // drops the last suffix alone, so s17.take2.ogg looks for a segment "s17.take2".
            const std::string name = folder.filename().string() + "/" + file.stem().string();
            const auto segment = byName.find(name);
            if (!takenExtension(file)) {
                problem(file, "is not a recording: its name ends in none of .wav .flac .ogg .opus .mp3");
            } else if (segment == byName.end()) {
                problem(file, "names no narration segment (recordings are named TRACK/SEGMENT, e.g. mysound/s17.ogg)");
            } else if (out.bySegment.contains(name)) {
                // `bySegment` holds accepted files only, so a recording that failed `fits` does
                // not stand in the way of another for the same segment. Directory order is
                // unspecified, so which of two good files counts as the second may vary.
                problem(file, "is a second recording of segment " + name + ", beside " + named(out.bySegment.at(name)));
            } else if (fits(file, *segment->second)) {
                // Tested last because it decodes the whole file; by now the entry is known to be a
                // plain file with a segment of its own.
                out.bySegment.emplace(name, file);
            }
        }
        // A folder that cannot be opened sets `error` and yields an iterator already at its end,
        // so the loop is skipped and the failure is reported here.
        if (error) problem(folder, "cannot be read: " + error.message());
    }

    bool fits(const fs::path& file, const Segment& segment) {
        try {
            // Decoded whole: a recording cut short would be copied into the narration as it is.
            const audio::SoundFileInfo info = audio::checkSoundFile(file);
            // Frames 100 to 148 at 12 frames a second last 4 s, which leaves 3.75 s once the end
            // margin is taken off. A stretch shorter than the margin gives a negative room, and
            // then no recording fits.
            const double room = segment.secondsAvailable(package.frameRate);
            // Tested before the length, since an empty recording would otherwise pass as short
            // enough.
            if (info.frames == 0) {
                problem(file, "holds no sound");
                return false;
            }
            if (info.seconds() > room) {
                problem(file, "lasts " + seconds(info.seconds()) + " but segment " + segment.name() + " (frames " +
                                  std::to_string(segment.startFrame) + " to " + std::to_string(segment.endFrame) +
                                  ") leaves " + seconds(room) + ", ending " + seconds(kEndMarginSeconds) +
                                  " before its last frame");
                return false;
            }
            return true;
        } catch (const audio::SoundError& error) {
            // An undecodable file becomes a problem of that file, and the scan goes on to the
            // next.
            problem(file, error.problem());
            return false;
        }
    }
};

}  // namespace

RecordingScan findRecordings(const content::Package& package, const std::vector<Segment>& segments) {
    RecordingScan out;
    const fs::path folder = package.folder / kRecordingsFolder;
    std::error_code error;
    // Recordings are optional, so a package without the folder yields an empty result and no
    // problem. `symlink_status` does not follow links, so a dangling link counts as existing and
    // is reported further down.
    if (!fs::exists(fs::symlink_status(folder, error))) return out;
    std::map<std::string, const Segment*> byName;
    // The map points into `segments`, which must stay unchanged while the scan runs. Of two
    // segments with one name, the first is kept.
    for (const Segment& segment : segments) byName.emplace(segment.name(), &segment);
    Scan scan{package, byName, out};
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        scan.problem(folder, "is not a folder (recordings/TRACK/SEGMENT.EXT)");
        return out;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path track = entry.path();
        // Tested without following links, so a link to a folder is reported and not entered.
        if (fs::is_directory(fs::symlink_status(track, error))) {
            scan.track(track);
        } else {
            scan.problem(track, "is not a folder of one track's recordings (recordings/TRACK/SEGMENT.EXT)");
        }
    }
    return out;
}

// Collects the problems of all the steps instead of stopping at the first, so one run shows the
// author as much as possible.
std::vector<content::Problem> checkNarrationSources(const content::Package& package) {
    SegmentList list = narrationSegments(package);
    // Only the problems are moved out; `list.segments` stays intact for the checks that follow.
    std::vector<content::Problem> problems = std::move(list.problems);
    // A package with nothing narrated needs no voices.
    if (!list.segments.empty() || package.table(kVoicesTable)) {
        const VoiceTable voices = readVoices(package, synthesiserVoiceNames());
        problems.insert(problems.end(), voices.problems.begin(), voices.problems.end());
        checkSpeakers(voices, list.segments, problems);
    }
    RecordingScan recordings = findRecordings(package, list.segments);
    problems.insert(problems.end(), recordings.problems.begin(), recordings.problems.end());
    const SaidAs saidAs = readSaidAs(package);
    problems.insert(problems.end(), saidAs.problems.begin(), saidAs.problems.end());
    return problems;
}

}  // namespace narration
