// Opening the section from the root's grammar button, and leaving it through the exit that
// the exit holder makes usable part-way through its entrance, or by Escape at any point
// after the opener's tap: the board takes fifteen seconds to settle, and a learner who opened
// it by mistake should not wait for its exit to leave.
#include "behaviour/panels.h"
#include "grammar/install.h"
#include "practice/names.h"

namespace grammar {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;

// The board goes back to rest at once, taking the cards, stages and exit with it. The
// conversation is not resumed: the learner carries on with its transport controls.
void leaveSection(stage::Stage& stage) {
    silenceNarration(stage);
    stage.at(names::kBackground).playFrom(names::kBackgroundPause);
    stage.at(names::kBoard).stopAt(names::kBoardRest);
}

// Escape leaves as the exit does, whether the board is still opening or stands open.
void leaveOnEscape(stage::Stage& stage, const Event& e) {
    if (e.key != practice::names::keys::kClose) return;
    if (stage.at(names::kBoard).currentFrame() > names::kBoardRest) leaveSection(stage);
}

// The conversation waits while the board is out; nothing else on the main screen moves.
void openSection(stage::Stage& stage) {
    stage.at(names::kBoard).playFrom(names::kBoardFirst);
    stage.on(EventType::KeyDown, "grammar.escape", [&stage](const Event& e) { leaveOnEscape(stage, e); });
}

void makeExitUsable(ClipRef holder) {
    behaviour::wireExit(holder.child(names::kExit), "exitg", leaveSection);
    holder.stage().at(names::kBackground).stopAt(names::kBackgroundPause);
}

}  // namespace

void silenceNarration(stage::Stage& stage) {
    for (const names::NarrationClip& clip : names::kNarrationClips)
        stage.at(names::narrationPath(clip)).stopAt(names::kNarrationRest);
}

void installSection(stage::ScriptBook& scripts, const behaviour::Services& services) {
    behaviour::ControlHandlers& controls = services.controls;
    controls.provide(names::kOpener, EventType::PointerEnter, [](const Event& e) { e.current.play(); });
    controls.provide(names::kOpener, EventType::PointerLeave, [](const Event& e) { e.current.play(); });
    behaviour::provideOpener(controls, services.notices, names::kOpener, openSection,
                             behaviour::OverConversation::Waits);
    services.panels.declare({std::string(names::kBoard),
                             names::boardChild(names::kExitHolder) + "/" + std::string(names::kExit),
                             [](int frame) { return frame <= names::kBoardRest; },
                             [](int frame) { return frame == names::kBoardOpen; }, true});

    stage::FrameActions& holder = scripts.script(names::kExitHolderSymbol);
    holder.frame(names::kExitUsable, makeExitUsable);
    holder.frame(names::kExitHolderEnd, [](ClipRef self) { self.stop(); });
}

}  // namespace grammar
