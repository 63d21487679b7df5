// The frames of the two narration tracks: the rest frame, and a stop point at the end of
// each sentence's narration that hands over to the pause between sentences.
#include "conversation/delay.h"
#include "conversation/install.h"
#include "conversation/names.h"
#include "conversation/narration.h"

namespace conversation {

namespace {

void stopPoint(stage::ClipRef track) {
    track.stop();
    stage::Stage& stage = track.stage();
    if (const auto setting = delaySetting(stage)) startDelay(stage, *setting);
}

}  // namespace

void installNarrationTracks(stage::ScriptBook& scripts, const NarrationTable& table) {
    for (const std::string_view name : names::kTracks) {
        stage::FrameActions& track = scripts.script(name);
        track.frame(1, [](stage::ClipRef self) { self.stop(); });
        for (const int frame : table.stopPoints(name))
            if (frame > 1 && !track.at(frame)) track.frame(frame, stopPoint);
    }
}

}  // namespace conversation
