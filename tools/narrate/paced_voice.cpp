// A segment's pace on its speaker's voice.
#include "paced_voice.h"

namespace narrate {

narration::VoiceChoice pacedVoice(narration::VoiceChoice voice, const narration::Segment& segment) {
    // A segment's pace is held within 0.5 to 1.5 where it is read (narration/segment_list.h).
    voice.pace /= segment.pace;
    return voice;
}

}  // namespace narrate
