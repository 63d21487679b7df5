// Recorded narration in the package: a file recordings/TRACK/ID.EXT (EXT one of wav, flac, ogg,
// opus, mp3) takes the place of the synthesis of segment ID of TRACK, e.g.
// recordings/mysound/s17.flac for sentence 17. A recording must be a plain file that can be read
// and whose sound fits its segment; anything else in the folder is reported, naming the file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/package.h"
#include "narration/segment.h"

namespace narration {

inline constexpr const char* kRecordingsFolder = "recordings";

struct RecordingScan {
    std::map<std::string, std::filesystem::path> bySegment;  // Segment::name() to its file
    std::vector<content::Problem> problems;
};

// Looks at every entry of the recordings folder without ever blocking on one: nothing that is
// not a plain file is opened.
RecordingScan findRecordings(const content::Package& package, const std::vector<Segment>& segments);

// The segment list, the voices and the recordings checked together: what `course-sim --check`
// and the course at start-up report.
std::vector<content::Problem> checkNarrationSources(const content::Package& package);

}  // namespace narration
