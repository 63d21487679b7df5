#include "practice/repeat.h"

#include <algorithm>
#include <cmath>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "practice/names.h"
#include "practice/play_light.h"

namespace practice {

namespace {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

bool settingOn(Stage& stage, std::string_view path) {
    const auto clip = stage.find(path);
    return clip && clip->currentFrame() == names::kSettingOn;
}

void cancelWait(Stage& stage) {
    if (const auto wait = stage.find(names::kWaitPath)) wait->stopAt(names::kWaitRest);
}

// The sentence shown is said once more from its cue, on its own track; any pause ends.
void sayAgain(Stage& stage, const PracticeState& state, int sentence) {
    const auto found = state.sentences.find(sentence);
    if (found == state.sentences.end()) return;
    cancelWait(stage);
    conversation::haltNarration(stage, state.notices);
    conversation::cancelDelay(stage, state.notices);
    conversation::startCue(stage, found->second.track, cn::cueLabel(sentence));
    showNarrationPlaying(stage);
}

// Which sentence the wait runs for: the one shown when it began.
struct Waiting {
    int sentence = 0;
};

void toggle(ClipRef setting, const PracticeState& state) {
    Stage& stage = setting.stage();
    const bool on = setting.currentFrame() != names::kSettingOn;
    setting.stopAt(on ? names::kSettingOn : names::kSettingOff);
    // The practice settings decide themselves when to move on: the selector stands on Off.
    if (on) stage.at(cn::kDelaySelector).stopAt(names::kSelectorOff);
    state.notices.settingChanged.raise(stage);
}

}  // namespace

void sentenceSaid(Stage& stage, int sentence, const PracticeState& state) {
    const bool longWait = settingOn(stage, names::kRepeatPausePath);
    const bool loop = settingOn(stage, names::kLoopPath);
    if (!longWait && !loop) return;
    const auto conversation = stage.find(cn::kConversation);
    const auto found = state.sentences.find(sentence);
    if (!conversation || conversation->currentFrame() != sentence || found == state.sentences.end()) return;
    const double rate = stage.frameRate();
    const int extra = static_cast<int>(std::lround(names::kWaitExtraSeconds * rate));
    const int spoken = found->second.stopFrame - found->second.cueFrame;
    const int ticks = std::clamp(longWait ? spoken + extra : extra, 1, names::kWaitEnd - 2);
    stage.at(names::kWaitPath).playFrom(names::kWaitEnd - ticks);
}

void installRepeat(stage::ScriptBook& scripts, const std::shared_ptr<PracticeState>& state) {
    stage::FrameActions& wait = scripts.script(names::kWaitSymbol);
    wait.frame(names::kWaitRest, [](ClipRef self) { self.stop(); });
    wait.frame(names::kWaitEnd, [state](ClipRef self) {
        self.stopAt(names::kWaitRest);
        Stage& stage = self.stage();
        const auto conversation = stage.find(cn::kConversation);
        if (!conversation) return;
        // Looping, the sentence is said again; else the conversation moves on, exactly as at
        // the end of a pause.
        if (settingOn(stage, names::kLoopPath)) {
            sayAgain(stage, *state, conversation->currentFrame());
        } else {
            conversation::moveOn(stage);
        }
    });
    for (const std::string_view setting : names::kSettingSymbols)
        scripts.script(setting).frame(names::kSettingOff, [](ClipRef self) { self.stop(); });
}

void wireRepeat(ClipRef holder, const std::shared_ptr<PracticeState>& state) {
    holder.child(names::kRepeat).on(stage::EventType::Click, "practice.repeat", [state](const stage::Event& e) {
        Stage& stage = e.current.stage();
        sayAgain(stage, *state, stage.at(cn::kConversation).currentFrame());
    });
    for (const std::string_view setting : {names::kRepeatPause, names::kLoop})
        holder.child(setting).on(stage::EventType::Click, "practice.toggle",
                                 [state](const stage::Event& e) { toggle(e.current, *state); });
    // What ends a pending pause ends the wait too; a delay chosen on the selector turns the
    // practice settings off.
    behaviour::Notices& notices = state->notices;
    notices.pauseEnded.listen("practice.cancelWait", cancelWait);
    notices.delayChosen.listen("practice.settingsOff", [](Stage& stage) {
        for (const std::string_view path : {names::kRepeatPausePath, names::kLoopPath})
            if (const auto setting = stage.find(path)) setting->stopAt(names::kSettingOff);
        cancelWait(stage);
    });
}

}  // namespace practice
