// The narration segments of a package, gathered from its tables:
//
// - sentences: each row of `narration` (track, sentence, cueframe, stopframe) with the text and
//   speaker of its row in `sentences`; the segment id is "s" and the sentence number;
// - any table whose name begins with "segments-" and that has the columns track, segment,
//   startframe, endframe, speaker, text: one segment a row, as it stands; an optional column
//   `pace` says it slower or faster than its speaker's own pace (Segment::pace).
//
// So a new narrated clip (a grammar page turned by its narration, say) joins by a table in
// package.course, with no change to `narrate` or the course.
#pragma once

#include <vector>

#include "content/package.h"
#include "narration/segment.h"

namespace narration {

inline constexpr const char* kSegmentTablePrefix = "segments-";
// Slower than half its pace a sentence falls apart into words; faster than half again it hurries.
inline constexpr double kSlowestSegmentPace = 0.5;
inline constexpr double kFastestSegmentPace = 1.5;

struct SegmentList {
    std::vector<Segment> segments;
    std::vector<content::Problem> problems;
};

SegmentList narrationSegments(const content::Package& package);

}  // namespace narration
