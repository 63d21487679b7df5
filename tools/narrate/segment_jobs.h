// One segment's output in the narration folder: TRACK/ID.ogg (Ogg Vorbis) with TRACK/ID.words
// beside it (word, start, end in seconds from the start of the file), or, for a segment with a
// recording, a copy of the recording as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "narration/segment.h"
#include "narration/voices.h"

namespace narrate {

struct SegmentJob {
    narration::Segment segment;
    narration::VoiceChoice voice;
    std::optional<std::filesystem::path> recording;
    // The segment's text as the synthesiser is to read it (narration/said_as.h).
    std::string spoken;
    // The lexicon's rows for the words of `spoken` (lexicon.h's entriesUsed).
    std::string lexicon;
};

struct SegmentOutput {
    std::filesystem::path file;  // relative to the narration folder
    double seconds = 0;
};

// Where a job's sound goes, relative to the narration folder.
std::filesystem::path outputFile(const SegmentJob& job);
// Throws FitError, or std::runtime_error for a file that cannot be written.
SegmentOutput buildSegment(const SegmentJob& job, const std::filesystem::path& folder, double frameRate);

}  // namespace narrate
