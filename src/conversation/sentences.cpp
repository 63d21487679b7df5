// The sentence actions of `txtcon` and the title clip's frames: moving `txtcon` to a sentence,
// by whatever means, shows its speaker and title and starts its narration.
#include "conversation/install.h"
#include "conversation/narration.h"
#include "conversation/sentence_script.h"

namespace conversation {

namespace {

void runStep(stage::ClipRef txtcon, const SentenceRow& row, SentenceStep step) {
    stage::Stage& stage = txtcon.stage();
    switch (step) {
        case SentenceStep::Title: {
            stage::ClipRef title = stage.at("lessontitel");
            row.title.frame ? title.stopAt(row.title.frame) : title.stopAt(row.title.label);
            break;
        }
        case SentenceStep::Stop: txtcon.stop(); break;
        case SentenceStep::Narration: startCue(stage, row.track, row.cue); break;
        case SentenceStep::Speaker: stage.at("persons").stopAt(row.speaker); break;
    }
}

}  // namespace

void installSentences(stage::ScriptBook& scripts) {
    stage::FrameActions& txtcon = scripts.script("txtcon");
    for (const SentenceRow& row : sentenceScript())
        txtcon.frame(row.sentence, [&row](stage::ClipRef self) {
            for (const SentenceStep step : row.order) runStep(self, row, step);
        });

    // Frame L of the title clip shows lesson L's title and points the heading at it.
    stage::FrameActions& title = scripts.script("lessontitel");
    for (int lesson = 1; lesson <= 10; ++lesson)
        title.frame(lesson, [lesson](stage::ClipRef self) {
            self.stop();
            self.stage().at("conver1").stopAt("l" + std::to_string(lesson));
        });
}

}  // namespace conversation
