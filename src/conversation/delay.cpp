// The delay selector, its arrows and show/hide button, and the delay timer's frames.
#include "conversation/delay.h"

#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

namespace {

stage::ClipRef delayTimer(stage::Stage& stage) { return stage.at(names::kDelayTimer); }

}  // namespace

void cancelDelay(stage::Stage& stage, const behaviour::Notices& notices) {
    delayTimer(stage).stopAt(1);
    notices.pauseEnded.raise(stage);
}

void moveOn(stage::Stage& stage) {
    // From the rest frame, so that the end frame is entered, and its action run, wherever the
    // timer stood.
    delayTimer(stage).stopAt(1);
    delayTimer(stage).stopAt(names::kDelayEndFrames.front());
}

std::optional<std::string_view> delaySetting(stage::Stage& stage) {
    return stage.at(names::kDelaySelector).currentLabel();
}

void startDelay(stage::Stage& stage, std::string_view setting) {
    for (const std::string_view known : names::kDelaySettings)
        if (setting == known) return delayTimer(stage).playFrom(known);
}

void installDelay(stage::ScriptBook& scripts, const behaviour::Services& services) {
    stage::FrameActions& timer = scripts.script(names::kDelayTimerName);
    timer.frame(1, [](stage::ClipRef self) { self.stop(); });
    for (const int end : names::kDelayEndFrames)
        timer.frame(end, [](stage::ClipRef self) {
            self.stop();
            self.stage().at(names::kConversation).play();
        });

    // The selector holds still on its first setting until the learner steps it, so the delay
    // in force is always the one it shows.
    scripts.script(names::kDelaySelector).frame(1, [](stage::ClipRef self) { self.stop(); });

    using stage::EventType;
    const behaviour::Notices& notices = services.notices;
    services.controls.provide(names::kDelayToggle, EventType::Click, [&notices](const stage::Event& e) {
        stage::Stage& stage = e.current.stage();
        const bool show = !stage.at(names::kDelayNextSetting).visible();
        for (const std::string_view path : {names::kDelayNextSetting, names::kDelayPreviousSetting, names::kDelaySelector})
            stage.at(path).setVisible(show);
        notices.delaySelectorShown.raise(stage, show);
    });
    // A step of the selector is a delay chosen and a setting the place keeps.
    const auto chosen = [&notices](stage::Stage& stage) {
        notices.delayChosen.raise(stage);
        notices.settingChanged.raise(stage);
    };
    services.controls.provide(names::kDelayNextSetting, EventType::Click, [chosen](const stage::Event& e) {
        e.current.stage().at(names::kDelaySelector).nextFrame();
        chosen(e.current.stage());
    });
    services.controls.provide(names::kDelayPreviousSetting, EventType::Click, [chosen](const stage::Event& e) {
        e.current.stage().at(names::kDelaySelector).prevFrame();
        chosen(e.current.stage());
    });
}

}  // namespace conversation
