// The card shown at each lesson's end: it hears the sentences shown, watches a lesson's last
// sentence until its narration ends, then shows what the lesson taught and how Say it went (each
// sentence's latest take, from the learner's record, so the same after a restart); the
// conversation waits on it only with "Stop at each lesson's end" on.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "lesson_end/lesson_facts.h"
#include "lesson_end/say_it_tally.h"
#include "stage/script_book.h"

namespace lesson_end {

class LessonEndCard : public std::enable_shared_from_this<LessonEndCard> {
public:
    LessonEndCard(behaviour::Notices& notices, const behaviour::LearnerRecord& record, CourseFacts facts)
        : notices_(notices), record_(record), facts_(std::move(facts)) {}

    void listen();
    void install(stage::ScriptBook& scripts);

private:
    void sentenceShown(stage::Stage& stage, int sentence);
    // Each tick while watching: the narration of the watched sentence has ended when its track
    // stands still on the sentence's stop point, having been elsewhere since it was shown.
    void look(stage::ClipRef watch);
    void show(stage::Stage& stage, int lesson);
    void hide(stage::Stage& stage);
    void wire(stage::ClipRef card);
    void toggleStop(stage::Stage& stage);
    void holdConversation(stage::Stage& stage);
    // To `sentence` as the lesson menu goes to a lesson: through its lesson's first sentence.
    void goTo(stage::Stage& stage, int sentence);

    LessonFigures figures(int lesson) const;

    behaviour::Notices& notices_;
    const behaviour::LearnerRecord& record_;
    CourseFacts facts_;
    int watched_ = 0;      // the last sentence of a lesson, while it is shown; else 0
    bool armed_ = false;   // its track has been away from the stop point since it was shown
    bool shown_ = false;
    int cardLesson_ = 0;
    int cardSentence_ = 0;
};

}  // namespace lesson_end
