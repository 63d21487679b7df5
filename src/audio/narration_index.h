// The index of a narration sound built by `narrate`: where in the sound each segment begins, how
// long it lasts and which file holds it. The runtime plays a narration sound segment by segment
// from this index, so only the segments heard are ever decoded. One text file per sound:
//
//   start	seconds	file
//   0.125	2.48	mysound/s1.ogg
//
// `start` is seconds from the beginning of the sound (the first frame its clip sounds on);
// `file` is relative to the index's folder. Segments are listed in order and do not overlap.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace audio {

struct IndexedSegment {
    double start = 0;
    double seconds = 0;
    std::filesystem::path file;  // absolute once read
};

struct NarrationIndex {
    static constexpr const char* kExtension = ".narration";
    static constexpr const char* kHeader = "start\tseconds\tfile";

    std::vector<IndexedSegment> segments;

    // The segment sounding at `seconds`, if any.
    std::optional<std::size_t> segmentAt(double seconds) const;
};

// Throws SoundError naming the file and line of the first fault.
NarrationIndex readNarrationIndex(const std::filesystem::path& path);
// The text of an index; files are written relative to the index's folder.
std::string formatNarrationIndex(const std::vector<IndexedSegment>& segments);

bool isNarrationIndex(const std::filesystem::path& path);

}  // namespace audio
