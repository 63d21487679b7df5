// The narration clips: a silent rest frame, a turning frame at the end of each page's
// narration that steps the topic's pages on, and an end frame that stops on the last page.
#include "grammar/install.h"

namespace grammar {

void installNarrationClips(stage::ScriptBook& scripts) {
    using stage::ClipRef;
    for (const names::NarrationClip& clip : names::kNarrationClips) {
        stage::FrameActions& frames = scripts.script(clip.name);
        frames.frame(names::kNarrationRest, [](ClipRef self) { self.stop(); });
        const names::Topic& data = topic(clip.topic);
        for (const int turn : clip.turningFrames)
            frames.frame(turn, [&data](ClipRef self) { self.stage().at(names::pagesPath(data)).nextFrame(); });
        frames.frame(clip.endFrame, [](ClipRef self) { self.stop(); });
    }
}

}  // namespace grammar
