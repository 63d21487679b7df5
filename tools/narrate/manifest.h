// What the narration folder holds: one row per segment built, with a hash of everything its
// sound came from. A segment whose hash has not changed, and whose file is still there, is not
// built again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "segment_jobs.h"

namespace narrate {

struct ManifestRow {
    std::uint64_t hash = 0;
    SegmentOutput output;
};

using Manifest = std::map<std::string, ManifestRow>;  // by Segment::name()

inline constexpr const char* kManifestFile = "manifest.tsv";

// The hash of a job: text, the lexicon's rows for its words, voice, pitch, pace, frames, frame
// rate, and the recording's size and time, together with the version of how narrate builds.
std::uint64_t jobHash(const SegmentJob& job, double frameRate);

// An absent or damaged manifest reads as empty: everything is then built again.
Manifest readManifest(const std::filesystem::path& folder);
void writeManifest(const std::filesystem::path& folder, const Manifest& manifest);

}  // namespace narrate
