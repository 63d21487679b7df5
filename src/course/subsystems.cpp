// Every subsystem of the course, in one place.
#include "course/subsystems.h"

#include "app/install.h"
#include "conversation/install.h"
#include "grammar/install.h"
#include "lesson_end/install.h"
#include "lessons/install.h"
#include "practice/install.h"
#include "quiz/install.h"
#include "recorder/install.h"
#include "review/install.h"
#include "transcript/install.h"
#include "vocabulary/install.h"

namespace course {

void installBehaviour(stage::ScriptBook& scripts, const behaviour::Services& services) {
    app::installShell(scripts, services);
    conversation::installConversation(scripts, services);
    vocabulary::installVocabulary(scripts, services);
    lessons::installLessons(scripts, services);
    grammar::installGrammar(scripts, services);
    quiz::installQuiz(scripts, services);
    recorder::installRecorder(scripts, services);
    practice::installPractice(scripts, services);
    // After the practice tools: it hears of a sentence shown, a take judged, after they do.
    review::installReview(scripts, services);
    lesson_end::installLessonEnd(scripts, services);
    transcript::installTranscript(scripts, services);
}

std::vector<content::Contract> contentContracts(const content::Package& package) {
    return {app::shellContract(package), conversation::conversationContract(package),
            vocabulary::vocabularyContract(package), lessons::lessonsContract(package),
            grammar::grammarContract(package), quiz::quizContract(package),
            recorder::recorderContract(package), practice::practiceContract(package),
            review::reviewContract(package),
            lesson_end::lessonEndContract(package), transcript::transcriptContract(package)};
}

}  // namespace course
