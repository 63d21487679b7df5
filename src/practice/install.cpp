// Installs the practice tools: their actions on the narration tracks' frames, on the wait and
// on the play light, and the holder's first frame, which stops it and wires the keys on the
// stage, the taps on the sentence's words and the practice controls, and begins to listen for
// the notices they answer (once: a second wiring under the same identity changes nothing).
#include "practice/install.h"

#include <memory>

#include "practice/follow_words.h"
#include "practice/keep_place.h"
#include "practice/keys.h"
#include "practice/names.h"
#include "practice/play_light.h"
#include "practice/repeat.h"
#include "practice/role_play.h"
#include "practice/study_tip.h"
#include "practice/say_it.h"
#include "practice/slowly.h"
#include "practice/track_frames.h"
#include "stage/stage.h"

namespace practice {

void installPractice(stage::ScriptBook& scripts, const behaviour::Services& services) {
    const auto state = std::make_shared<PracticeState>(services.notices);
    state->sentences = readSentences(services);
    installTrackFrames(scripts, state);
    installRepeat(scripts, state);
    installSayIt(scripts);
    installPlayLight(scripts);
    const std::shared_ptr<Slowly> slowly = makeSlowly(services);
    installSlowly(scripts, slowly);
    // The kept place first: it hears of a sentence shown before Say it does.
    const std::shared_ptr<KeptPlace> kept = makeKeptPlace(services, state);
    const std::shared_ptr<SayIt> sayIt = makeSayIt(services, state);
    // Role-play hears of a sentence's narration ended before Say it does, and takes its own
    // lines' takes from it.
    const std::shared_ptr<RolePlay> rolePlay = makeRolePlay(services, state, *sayIt);
    installRolePlay(scripts, rolePlay);
    state->modelSaid = [weak = std::weak_ptr<RolePlay>(rolePlay), sayItSaid = state->modelSaid](
                           stage::ClipRef track, int sentence) {
        const auto r = weak.lock();
        if (r && rolePlayLineSaid(*r, track, sentence)) return true;
        return sayItSaid && sayItSaid(track, sentence);
    };
    // Weakly: the kept place holds the state, and the state must not hold it back.
    state->sentenceHeard = [weak = std::weak_ptr<KeptPlace>(kept)](stage::Stage& stage, int sentence) {
        if (const auto place = weak.lock()) sentenceHeard(stage, sentence, *place);
    };
    const behaviour::Panels& panels = services.panels;
    const auto wireHolder = [state, kept, sayIt, slowly, &panels](stage::ClipRef self) {
        self.stop();
        stage::Stage& stage = self.stage();
        stage.on(stage::EventType::KeyDown, "practice.keys",
                 [&stage, &panels](const stage::Event& e) { answerKey(stage, panels, e.key); });
        // The conversation clip arrives with the holder and stays on the main screen for good.
        wireWordTaps(stage, state);
        wireRepeat(self, state);
        wireSayIt(self, sayIt);
        wireSlowly(self, slowly);
        wirePlayLight(self, state);
        wireStudyTip(self, state);
        startKeepingPlace(self, kept);
    };
    scripts.script(names::kHolder).frame(names::kHolderFrame, wireHolder);
}

}  // namespace practice
