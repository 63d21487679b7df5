#include "behaviour/panels.h"

#include <algorithm>

namespace behaviour {

namespace {

int frameOf(stage::Stage& stage, std::string_view path) {
    const std::optional<stage::ClipRef> clip = stage.find(path);
    return clip ? clip->currentFrame() : 0;
}

}  // namespace

bool Panels::anyOut(stage::Stage& stage) const {
    return std::any_of(panels_.begin(), panels_.end(), [&stage](const PanelStand& panel) {
        const int frame = frameOf(stage, panel.path);
        return frame != 0 && !panel.atRest(frame);  // a panel not on the stage lies over nothing
    });
}

namespace {

// How far back the root draws the clip at `path` (its first step from the root): 0 at the back.
std::size_t depthOnRoot(stage::Stage& stage, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    const std::vector<stage::Placement>& placements = stage.root().symbol().placements;
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].instanceName == first) return i;
    return 0;
}

}  // namespace

std::optional<std::string> Panels::exitOfOpenPanel(stage::Stage& stage) const {
    // Of two panels open at once, the one in front, which the learner sees.
    const PanelStand* front = nullptr;
    for (const PanelStand& panel : panels_)
        if (!panel.answersEscape && panel.standsOpen(frameOf(stage, panel.path)) &&
            (!front || depthOnRoot(stage, panel.path) > depthOnRoot(stage, front->path)))
            front = &panel;
    if (!front) return std::nullopt;
    return front->exit;
}

void Panels::makeWayFor(stage::Stage& stage, std::string_view name) const {
    for (const SharedPlaceCard& card : cards_)
        if (card.name != name && card.isOut()) card.close(stage);
}

void wireExit(stage::ClipRef exit, std::string_view id, StageWork close) {
    using stage::Event;
    using stage::EventType;
    const std::string hover = std::string(id) + ".hover";
    exit.setHandCursor(true);
    exit.on(EventType::PointerEnter, hover, [](const Event& e) { e.current.play(); });
    exit.on(EventType::PointerLeave, hover, [](const Event& e) { e.current.play(); });
    exit.on(EventType::Click, std::string(id) + ".close",
            [close = std::move(close)](const Event& e) { close(e.current.stage()); });
}

void provideOpener(ControlHandlers& controls, const Notices& notices, std::string_view opener, StageWork open,
                   OverConversation conversation) {
    controls.provide(opener, stage::EventType::Click,
                     [&notices, open = std::move(open), conversation](const stage::Event& e) {
                         stage::Stage& stage = e.current.stage();
                         open(stage);
                         if (conversation == OverConversation::Waits) notices.panelOpening.raise(stage);
                     });
}

void makePanel(stage::ScriptBook& scripts, ControlHandlers& controls, const Notices& notices, Panels& panels,
               const SimplePanel& panel) {
    stage::FrameActions& frames = scripts.script(panel.name);
    frames.frame(panel.rest, [](stage::ClipRef self) { self.stop(); });
    frames.frame(panel.open, [exit = std::string(panel.exit), handlers = std::string(panel.handlers),
                              closes = panel.closes, whenOpen = panel.whenOpen](stage::ClipRef self) {
        wireExit(self.child(exit), handlers, closes);
        self.stop();
        if (whenOpen) whenOpen(self);
    });
    provideOpener(controls, notices, panel.opener, panel.opens, panel.conversation);
    const int rest = panel.rest, open = panel.open;
    panels.declare({std::string(panel.name), std::string(panel.name) + "/" + std::string(panel.exit),
                    [rest](int frame) { return frame <= rest; }, [open](int frame) { return frame == open; }});
}

}  // namespace behaviour
