// The sentence actions of `txtcon` and the title clip's frames: moving `txtcon` to a sentence,
// by whatever means, shows its speaker and title and starts its narration; the sentence's
// text, as it arrives, announces the sentence shown.
#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

namespace {

void runStep(stage::ClipRef txtcon, const SentenceRow& row, SentenceStep step) {
    stage::Stage& stage = txtcon.stage();
    switch (step) {
        case SentenceStep::Title: {
            stage::ClipRef title = stage.at(names::kTitle);
            row.title.frame ? title.stopAt(row.title.frame) : title.stopAt(row.title.label);
            break;
        }
        case SentenceStep::Stop: txtcon.stop(); break;
        case SentenceStep::Narration: startCue(stage, row.track, row.cue); break;
        case SentenceStep::Speaker: stage.at(names::kSpeaker).stopAt(row.speaker); break;
    }
}

}  // namespace

void installSentences(stage::ScriptBook& scripts, const Script& script, const behaviour::Notices& notices) {
    stage::FrameActions& txtcon = scripts.script(names::kConversation);
    for (const SentenceRow& row : script->rows()) {
        txtcon.frame(row.sentence, [script, &row](stage::ClipRef self) {
            for (const SentenceStep step : row.order) runStep(self, row, step);
        });
        const int sentence = row.sentence;
        scripts.script(names::sentenceTextSymbol(sentence)).frame(1, [&notices, sentence](stage::ClipRef self) {
            self.stop();
            notices.sentenceShown.raise(self.stage(), sentence);
        });
    }

    // Frame L of the title clip shows lesson L's title and points the heading at it.
    stage::FrameActions& title = scripts.script(names::kTitle);
    for (int lesson = 1; lesson <= names::kTitleFrames; ++lesson)
        title.frame(lesson, [label = names::lessonLabel(lesson)](stage::ClipRef self) {
            self.stop();
            self.stage().at(names::kHeading).stopAt(label);
        });
}

}  // namespace conversation
