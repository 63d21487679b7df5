// The six topic stages: opening and closing each silences all grammar narration, and the
// closing puts the stage's pages back on their title page.
#include "grammar/install.h"

namespace grammar {

void installStages(stage::ScriptBook& scripts) {
    using stage::ClipRef;
    for (const names::Topic& data : names::kTopics) {
        stage::FrameActions& topicStage = scripts.script(data.stage);
        topicStage.frame(names::kStageRest, [](ClipRef self) { self.stop(); });
        topicStage.frame(names::kStageOpening, [](ClipRef self) { silenceNarration(self.stage()); });
        topicStage.frame(names::kStageOpen, [](ClipRef self) { self.stop(); });
        topicStage.frame(data.closingAction, [&data](ClipRef self) {
            silenceNarration(self.stage());
            self.stage().at(names::pagesPath(data)).stopAt(names::kTitlePage);
        });
    }
}

}  // namespace grammar
