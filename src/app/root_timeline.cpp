// The root timeline: the start-up action of frame 1, the frames of the intro that wire the
// main screen's controls, the stop on the main screen, and the lifecycle and key handlers.
#include "app/install.h"
#include "app/names.h"
#include "stage/stage.h"

namespace app {

namespace {

using behaviour::ControlHandlers;
using stage::ClipRef;
using stage::Event;
using stage::EventType;

void lifecycle(stage::Stage& stage, bool running) {
    stage::ClipRef background = stage.at(names::kSoundBackground);
    for (const std::string_view clip : names::kBackgroundSounds) {
        stage::ClipRef sound = background.child(clip);
        running ? sound.play() : sound.stop();
    }
}

void wireClicks(ClipRef root, const ControlHandlers& controls, std::span<const std::string_view> names) {
    for (const std::string_view name : names) controls.wire(root.child(name), EventType::Click);
}

void startUp(ClipRef root, const behaviour::Services& services) {
    stage::Stage& stage = root.stage();
    services.notices.courseStarting.raise(stage);
    platform::Platform& platform = services.platform;
    stage.on(EventType::Deactivate, "onDeactivate", [&stage](const Event&) { lifecycle(stage, false); });
    stage.on(EventType::Activate, "onActivate", [&stage](const Event&) { lifecycle(stage, true); });
    platform.keepScreenAwake();
    platform.setAlign(platform::Align::TopLeft);
    platform.setScaleMode(platform::ScaleMode::ExactFit);
    platform.enterInteractiveFullScreen();
    stage.on(EventType::KeyDown, "onKey", [](const Event& e) {
        if (e.key == "back") e.preventDefault();
    });
    for (const std::string_view name : names::kHiddenAtStart) root.child(name).hide();
    const ControlHandlers& controls = services.controls;
    ClipRef grammarButton = root.child(names::kGrammarButton);
    grammarButton.setHandCursor(true);
    for (const EventType event : {EventType::PointerEnter, EventType::PointerLeave, EventType::Click})
        controls.wire(grammarButton, event);
    wireClicks(root, controls, names::kStartUpClicks.clicks);
    for (const std::string_view name : names::kSwatches) root.child(name).hide();
    controls.wire(root.child(names::kPaletteButton), EventType::Click);
}

}  // namespace

void installRootTimeline(stage::ScriptBook& scripts, const behaviour::Services& services) {
    stage::FrameActions& root = scripts.script(services.package.rootSymbol);
    const ControlHandlers& controls = services.controls;
    root.frame(names::kStartUpClicks.frame, [services](ClipRef self) { startUp(self, services); });
    for (const names::RootWiring& wiring : names::kIntroClicks) {
        const bool mainScreen = wiring.frame == behaviour::kMainScreenFrame;
        root.frame(wiring.frame, [&controls, &wiring, mainScreen](ClipRef self) {
            // The root stops on the main screen for good before it wires the last controls.
            if (mainScreen) self.stop();
            wireClicks(self, controls, wiring.clicks);
        });
    }

    platform::Platform& platform = services.platform;
    services.controls.provide(names::kExitButton, EventType::Click, [&platform](const Event&) { platform.exit(0); });
}

}  // namespace app
