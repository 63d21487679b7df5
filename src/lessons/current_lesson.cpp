// The mark of the lesson the learner is in, over the menu's tiles: it follows every sentence
// shown, by the menu, the transport, the pauses or a kept place, and stands on the lesson whose
// first sentence is the last one at or before the sentence shown. The menu still stores no
// lesson: the mark is read off the conversation each time.
#include <optional>

#include "conversation/names.h"
#include "lessons/install.h"
#include "lessons/names.h"
#include "stage/stage.h"

namespace lessons {

namespace {

namespace talk = conversation::names;

// The lesson of `sentence`, from the lesson labels on the conversation's frames; none before
// the first lesson's label (a package the contract check refuses).
std::optional<int> lessonOf(const stage::Symbol& conversation, int sentence) {
    for (int lesson = names::kLessonCount; lesson >= 1; --lesson) {
        const std::optional<int> first = conversation.frameOfLabel(talk::lessonLabel(lesson));
        if (first && *first <= sentence) return lesson;
    }
    return std::nullopt;
}

void markLessonOf(stage::Stage& stage, int sentence) {
    const std::optional<stage::ClipRef> conversation = stage.find(talk::kConversation);
    const std::optional<stage::ClipRef> mark = stage.find(names::kMarkPath);
    if (!conversation || !mark) return;
    if (const std::optional<int> lesson = lessonOf(conversation->symbol(), sentence)) mark->stopAt(*lesson);
}

}  // namespace

void installCurrentLesson(stage::ScriptBook& scripts, behaviour::Notices& notices) {
    // The mark arrives with the menu, after the first sentence was shown: it reads the sentence
    // the conversation stands on. From then on each sentence shown moves it.
    scripts.script(names::kMarkSymbol).frame(1, [](stage::ClipRef self) {
        self.stop();
        if (const auto conversation = self.stage().find(talk::kConversation))
            markLessonOf(self.stage(), conversation->currentFrame());
    });
    notices.sentenceShown.listen("lessons.mark",
                                 [](stage::Stage& stage, int sentence) { markLessonOf(stage, sentence); });
}

}  // namespace lessons
