// One narration segment: a stretch of a narration track's frames with the text spoken on it and
// who speaks it. Today each sentence of the conversation is one; any other narrated clip adds
// its own by a table (see segment_list.h), and `narrate` treats them all alike.
#pragma once

#include <string>

#include "content/package.h"

namespace narration {

// Speech ends at least this long before its segment's end, so the stop point never cuts a word.
inline constexpr double kEndMarginSeconds = 0.25;

struct Segment {
    std::string track;    // the clip symbol whose timeline sound it is, e.g. "mysound"
    std::string id;       // unique within its track, e.g. "s17"; names its files
    int startFrame = 1;   // the speech begins here (a sentence's cue frame)
    int endFrame = 1;     // and is over well before here (its stop point)
    std::string text;
    std::string speaker;  // a row of the voices table
    std::string sound;    // the narration sound asset on the track's frames
    double soundStart = 0;  // seconds into that sound where startFrame falls
    // The pace against the speaker's own: 1 as the conversation says it, 0.7 slower (the
    // speech takes 1/0.7 as long), from a segment table's optional column `pace`.
    double pace = 1;
    content::SourceLocation origin;  // the table row that made it, for messages

    // The time the speech may take.
    double secondsAvailable(double frameRate) const {
        return (endFrame - startFrame) / frameRate - kEndMarginSeconds;
    }
    std::string name() const { return track + "/" + id; }
};

}  // namespace narration
