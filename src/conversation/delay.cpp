// The delay selector, its arrows and show/hide button, and the delay timer's frames.
#include "conversation/delay.h"

#include <array>

#include "conversation/install.h"

namespace conversation {

namespace {

constexpr std::array<std::string_view, 4> kSettings = {"t1", "t2", "t3", "t4"};
// The last frames of the timer's four runs: each stops the timer and resumes the conversation.
constexpr std::array<int, 4> kEndFrames = {25, 97, 215, 385};

stage::ClipRef delayTimer(stage::Stage& stage) { return stage.at("timerr").child("delaytime"); }

}  // namespace

void cancelDelay(stage::Stage& stage) { delayTimer(stage).stopAt(1); }

std::optional<std::string_view> delaySetting(stage::Stage& stage) { return stage.at("timerr").currentLabel(); }

void startDelay(stage::Stage& stage, std::string_view setting) {
    for (const std::string_view known : kSettings)
        if (setting == known) return delayTimer(stage).playFrom(known);
}

void installDelay(stage::ScriptBook& scripts, const course::Services& services) {
    stage::FrameActions& timer = scripts.script("delaytime");
    timer.frame(1, [](stage::ClipRef self) { self.stop(); });
    for (const int end : kEndFrames)
        timer.frame(end, [](stage::ClipRef self) {
            self.stop();
            self.stage().at("txtcon").play();
        });

    // The selector holds still on its first setting until the learner steps it, so the delay
    // in force is always the one it shows.
    scripts.script("timerr").frame(1, [](stage::ClipRef self) { self.stop(); });

    using stage::EventType;
    services.controls.provide("clock", EventType::Click, [](const stage::Event& e) {
        stage::Stage& stage = e.current.stage();
        const bool show = !stage.at("movieClip_5").visible();
        for (const char* path : {"movieClip_5", "movieClip_6", "timerr"}) stage.at(path).setVisible(show);
    });
    services.controls.provide("movieClip_5", EventType::Click,
                              [](const stage::Event& e) { e.current.stage().at("timerr").nextFrame(); });
    services.controls.provide("movieClip_6", EventType::Click,
                              [](const stage::Event& e) { e.current.stage().at("timerr").prevFrame(); });
}

}  // namespace conversation
