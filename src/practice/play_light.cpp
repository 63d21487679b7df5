#include "practice/play_light.h"

#include "conversation/names.h"
#include "practice/names.h"

namespace practice {

namespace {

bool narrationPlays(stage::Stage& stage) {
    for (const std::string_view track : conversation::names::kTracks)
        if (const auto clip = stage.find(track); clip && clip->isPlaying()) return true;
    return false;
}

}  // namespace

void showNarrationPlaying(stage::Stage& stage) {
    const std::optional<stage::ClipRef> light = stage.find(names::kPlayLightPath);
    if (!light) return;
    const bool lit = light->currentFrame() != names::kPlayLightOff;
    const bool plays = narrationPlays(stage);
    if (plays && !lit) light->playFrom(names::kPlayLightOn);
    if (!plays && lit) light->stopAt(names::kPlayLightOff);
}

void installPlayLight(stage::ScriptBook& scripts) {
    stage::FrameActions& light = scripts.script(names::kPlayLightSymbol);
    light.frame(names::kPlayLightOff, [](stage::ClipRef self) { self.stop(); });
    light.frame(names::kPlayLightLook, [](stage::ClipRef self) {
        // Playing on from here would wrap to the rest frame: the lit pair starts again instead.
        narrationPlays(self.stage()) ? self.playFrom(names::kPlayLightOn) : self.stopAt(names::kPlayLightOff);
    });
}

void wirePlayLight(stage::ClipRef holder, const std::shared_ptr<PracticeState>& state) {
    stage::Stage& stage = holder.stage();
    state->notices.sentenceShown.listen("practice.playLight", [](stage::Stage& s, int) { showNarrationPlaying(s); });
    state->notices.narrationHalted.listen("practice.playLight", [](stage::Stage& s) { showNarrationPlaying(s); });
    // Play resumes a track without a notice of its own (it shows no new sentence): the light
    // hears the tap itself, after the transport's own handler has run.
    if (const auto play = stage.find(conversation::names::kPlay))
        play->on(stage::EventType::Click, "practice.playLight",
                 [](const stage::Event& e) { showNarrationPlaying(e.current.stage()); });
    showNarrationPlaying(stage);
}

}  // namespace practice
