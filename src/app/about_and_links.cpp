// The about panel, the two links to the course maker's pages, and the steppers of
// `lessonmovie`. None of them touches the conversation.
#include "app/install.h"
#include "stage/stage.h"

namespace course {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;

constexpr int kAboutRest = 1;
constexpr int kAboutOpening = 2;
constexpr int kAboutOpen = 17;

// Both links open in a new browser window.
constexpr const char* kNewWindow = "_blank";

void provideLink(const Services& services, const char* control, const char* setting) {
    platform::Platform& platform = services.platform;
    const auto address = services.package.setting(setting);
    if (!address) return;  // the content check reports a link with no address
    services.controls.provide(control, EventType::Click,
                              [&platform, url = *address](const Event&) { platform.openURL(url, kNewWindow); });
}

}  // namespace

void installAboutAndLinks(stage::ScriptBook& scripts, const Services& services) {
    stage::FrameActions& about = scripts.script("aboutt");
    about.frame(kAboutRest, [](ClipRef self) { self.stop(); });
    about.frame(kAboutOpen, [](ClipRef self) {
        ClipRef exit = self.child("exitt3");
        exit.setHandCursor(true);
        exit.on(EventType::PointerEnter, "exitt3.hover", [](const Event& e) { e.current.play(); });
        exit.on(EventType::PointerLeave, "exitt3.hover", [](const Event& e) { e.current.play(); });
        exit.on(EventType::Click, "exitt3.close",
                [](const Event& e) { e.current.stage().at("aboutt").playFrom(kAboutOpen); });
        self.stop();
    });
    services.controls.provide("about", EventType::Click,
                              [](const Event& e) { e.current.stage().at("aboutt").playFrom(kAboutOpening); });

    provideLink(services, "facebook", "facebook");
    provideLink(services, "website", "website");

    // `lessonmovie` holds still on its first frame until it is first stepped.
    scripts.script("lessonmovie").frame(1, [](ClipRef self) { self.stop(); });
    services.controls.provide("pervl", EventType::Click,
                              [](const Event& e) { e.current.stage().at("lessonmovie").prevFrame(); });
    services.controls.provide("nextl", EventType::Click,
                              [](const Event& e) { e.current.stage().at("lessonmovie").nextFrame(); });
}

}  // namespace course
