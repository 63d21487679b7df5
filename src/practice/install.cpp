// Installs the practice tools: the marks of the words on the narration tracks, and the
// holder's first frame, which stops it and wires the keys on the stage and the taps on the
// sentence's words (once: a second wiring under the same identity changes nothing).
#include "practice/install.h"

#include "practice/follow_words.h"
#include "practice/keys.h"
#include "practice/names.h"
#include "stage/stage.h"

namespace practice {

void installPractice(stage::ScriptBook& scripts, const course::Services& services) {
    const WireWordTaps wireWordTaps = installFollowWords(scripts, services);
    scripts.script(names::kHolder).frame(names::kHolderFrame, [wireWordTaps](stage::ClipRef self) {
        self.stop();
        stage::Stage& stage = self.stage();
        // The conversation clip arrives with the holder and stays on the main screen for good.
        if (wireWordTaps) wireWordTaps(stage);
        stage.on(stage::EventType::KeyDown, "practice.keys",
                 [&stage](const stage::Event& e) { answerKey(stage, e.key); });
    });
}

}  // namespace practice
