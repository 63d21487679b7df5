// The quiz panel: opened from rest by the root's `quizee`, while the conversation waits;
// closed by its exit control, which pulses as the pointer comes and goes. Closing resumes
// nothing: the conversation waits for the learner's transport controls. Open, it shows the
// learner's marks and offers the way back through the questions missed.
#include "behaviour/panels.h"
#include "quiz/install.h"
#include "quiz/marks.h"
#include "quiz/names.h"
#include "stage/stage.h"

namespace quiz {

void installPanel(stage::ScriptBook& scripts, const behaviour::Services& services,
                  const std::shared_ptr<Marks>& marks) {
    behaviour::SimplePanel panel;
    panel.name = names::kPanel;
    panel.opener = names::kOpener;
    panel.exit = names::kExit;
    panel.handlers = "exitt3";
    panel.rest = names::kPanelRest;
    panel.open = names::kPanelOpen;
    // Sent to its rest frame, where it already stands, the panel plays on into its opening;
    // from anywhere else the rest frame's action stops it there at once.
    panel.opens = [](stage::Stage& stage) { stage.at(names::kPanel).playFrom(names::kPanelRest); };
    panel.closes = [marks](stage::Stage& stage) {
        marks->keepTyped(stage);
        stage.at(names::kPanel).playFrom(names::kPanelClosing);
    };
    panel.whenOpen = [marks](stage::ClipRef self) {
        checkOnEnter(self.stage());
        marks->opened(self.stage());
        stage::ClipRef missed = self.child(names::kMissedName);
        missed.setHandCursor(true);
        missed.on(stage::EventType::Click, "missedq.next", [marks](const stage::Event& e) {
            marks->toNextMissed(e.current.stage());
        });
    };
    behaviour::makePanel(scripts, services.controls, services.notices, services.panels, panel);
    // The exit's pulse runs from its resting frame once round and back to it.
    scripts.script(names::kExitSymbol).frame(1, [](stage::ClipRef self) { self.stop(); });
}

}  // namespace quiz
