// The voice a segment is spoken in: its speaker's, at the segment's own pace against the
// speaker's. The sentences said slowly (the table segments-slow, pace 0.7) come out of the same
// voice, pitch, levelling and lead as the conversation's, only slower: the synthesiser itself
// speaks them so (RHVoice's rate, flite's duration stretch), rather than the sound being stretched.
#pragma once

#include "narration/segment.h"
#include "narration/voices.h"

namespace narrate {

// The speaker's `voice` with its pace (which multiplies durations) divided by the segment's.
narration::VoiceChoice pacedVoice(narration::VoiceChoice voice, const narration::Segment& segment);

}  // namespace narrate
