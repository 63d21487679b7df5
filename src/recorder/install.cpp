// Installs the recorder: the panel's rest and open frames, the rest and loop frames of the
// toggles' looks and messages and of the exit, the sentence to say, and the handler of the
// root button that opens the panel.
#include "recorder/install.h"

#include <memory>

#include "behaviour/panels.h"
#include "conversation/names.h"
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

namespace {

void restOnFirstFrame(stage::FrameActions& actions) {
    actions.frame(1, [](stage::ClipRef self) { self.stop(); });
}

}  // namespace

void installRecorder(stage::ScriptBook& scripts, const behaviour::Services& services) {
    platform::Platform& platform = services.platform;
    const auto recorder = std::make_shared<Recorder>(platform);

    // A look, a message or the exit that comes onto the stage holds its resting frame, so an
    // open panel where nothing runs leaves the screen still; a message, once played, runs its
    // animation round and round without passing its resting frame again.
    for (const std::string_view still : {names::kRecordLook, names::kPlayLook, names::kExitSymbol})
        restOnFirstFrame(scripts.script(still));
    for (const std::string_view message : {names::kRecordMessage, names::kPlayMessage}) {
        stage::FrameActions& actions = scripts.script(message);
        restOnFirstFrame(actions);
        actions.frame(names::kMessageFrames, [](stage::ClipRef self) { self.playFrom(names::kMessageFirst); });
    }

    // The sentence to say arrives with the open card and quotes the sentence the main screen
    // shows; with none shown it stays empty.
    scripts.script(names::kSentenceSymbol).frame(1, [](stage::ClipRef self) {
        self.stop();
        const auto shown = self.stage().find(conversation::names::kSentenceTextPath);
        if (shown && !shown->text().empty()) self.setText("\u201c" + shown->text() + "\u201d");
    });

    behaviour::SimplePanel panel;
    panel.name = names::kPanel;
    panel.opener = names::kOpener;
    panel.exit = names::kExit;
    panel.handlers = "exitt2";
    panel.rest = names::kRestFrame;
    panel.open = names::kOpenFrame;
    panel.opens = [&platform, recorder](stage::Stage& stage) {
        // Asked once per tap at most, and never waited for: the panel opens either way.
        if (platform.micPermission() != platform::MicPermission::Granted) platform.requestMicPermission();
        recorder->halt();
        stage.at(names::kPanel).playFrom(names::kOpeningFrame);
    };
    // Weakly: the exit's handler is kept on the stage, which the recorder must not outlive.
    panel.closes = [weak = std::weak_ptr<Recorder>(recorder)](stage::Stage& stage) {
        if (const auto held = weak.lock()) held->halt();
        stage.at(names::kPanel).playFrom(names::kClosingFrame);
    };
    panel.whenOpen = [recorder](stage::ClipRef self) { recorder->open(self); };
    behaviour::makePanel(scripts, services.controls, services.notices, services.panels, panel);
}

}  // namespace recorder
