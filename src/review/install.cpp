/*
 * Ties review to the course's notices and to its holder clip. One session, with one set of kept
 * items, is shared by the listeners and the frame script; each captures the shared pointer, so the
 * session lives on after installReview() returns.
 */
#include "review/install.h"

#include <memory>

#include "review/kept_items.h"
#include "review/names.h"
#include "review/session.h"
#include "stage/stage.h"

namespace review {

void installReview(stage::ScriptBook& scripts, const behaviour::Services& services) {
    // The kept items hold a reference to the platform, not a copy, so the platform must outlive
    // them.
    const auto kept = std::make_shared<KeptItems>(services.platform);
    const std::shared_ptr<Session> session = makeSession(services, kept);
    installSessionWaits(scripts, session);
    behaviour::Notices& notices = services.notices;
    // Read as the course starts, as the place is, not while the course is put together.
    notices.courseStarting.listen("review.load", [session](stage::Stage&) { loadItems(*session); });
    notices.takeJudged.listen("review.take", [session](stage::Stage& stage, int sentence, speech::Verdict verdict) {
        takeJudged(*session, stage, sentence, verdict);
    });
    notices.quizMarked.listen("review.quiz", [session](stage::Stage& stage, int question, behaviour::QuizMark mark) {
        questionMarked(*session, stage, question, mark);
    });
    notices.sentenceShown.listen("review.shown", [session](stage::Stage& stage, int sentence) {
        sentenceShown(*session, stage, sentence);
    });
    notices.delaySelectorShown.listen("review.selector", [session](stage::Stage& stage, bool shown) {
        delaySelectorShown(*session, stage, shown);
    });
    // The session is started from the holder's own frame, as startSession() is given that clip,
    // which installing does not have.
    scripts.script(names::kHolder).frame(names::kHolderFrame, [session](stage::ClipRef self) {
        self.stop();
        startSession(self, session);
    });
}

}  // namespace review
