// The root timeline: the start-up action of frame 1, the frames of the intro that wire the
// main screen's controls, the stop on the main screen, and the lifecycle and key handlers.
#include "app/install.h"
#include "stage/stage.h"

namespace course {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;

void lifecycle(stage::Stage& stage, bool running) {
    stage::ClipRef background = stage.at("soundbackground");
    for (const char* clip : {"soundown", "soundup"}) {
        stage::ClipRef sound = background.child(clip);
        running ? sound.play() : sound.stop();
    }
}

void wireClicks(ClipRef root, const ControlHandlers& controls, std::initializer_list<const char*> names) {
    for (const char* name : names) controls.wire(root.child(name), EventType::Click);
}

void startUp(ClipRef root, const Services& services) {
    stage::Stage& stage = root.stage();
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
    for (const char* name : {"movieClip_5", "movieClip_6", "timerr"}) root.child(name).hide();
    ClipRef grammarButton = root.child("a1");
    grammarButton.setHandCursor(true);
    for (const EventType event : {EventType::PointerEnter, EventType::PointerLeave, EventType::Click})
        services.controls.wire(grammarButton, event);
    wireClicks(root, services.controls,
               {"facebook", "about", "playb", "stopb", "puseb", "nextb", "prevb", "clock", "pervl", "nextl", "exitb",
                "orangecolor", "bluecolor", "witecolor"});
    for (const char* name : {"orangecolor", "witecolor", "bluecolor"}) root.child(name).hide();
    wireClicks(root, services.controls, {"color"});
}

}  // namespace

void installStartUp(stage::ScriptBook& scripts, const Services& services) {
    stage::FrameActions& root = scripts.script(services.package.rootSymbol);
    const ControlHandlers& controls = services.controls;
    root.frame(1, [services](ClipRef self) { startUp(self, services); });
    root.frame(2, [&controls](ClipRef self) { wireClicks(self, controls, {"quizee"}); });
    root.frame(10, [&controls](ClipRef self) { wireClicks(self, controls, {"s1a"}); });
    root.frame(35, [&controls](ClipRef self) { wireClicks(self, controls, {"vocabulary"}); });
    root.frame(41, [&controls](ClipRef self) { wireClicks(self, controls, {"record"}); });
    root.frame(81, [&controls](ClipRef self) { wireClicks(self, controls, {"movieClip_5", "movieClip_6"}); });
    root.frame(201, [&controls](ClipRef self) {
        self.stop();
        wireClicks(self, controls, {"website"});
    });

    platform::Platform& platform = services.platform;
    services.controls.provide("exitb", EventType::Click, [&platform](const Event&) { platform.exit(0); });
}

}  // namespace course
