// The learner's marks on the questions and the answers typed (kept in the learner's record),
// and what the panel shows of the marks. The verdict itself stays the exact comparison on the
// indicator; beside it the panel says why an answer right but for its capitals or its blanks
// is wrong, counts the questions judged right ("12 of 20 right", a shown answer counting as
// not known), and on the last question's page sums up and offers the questions missed, one
// after another.
#pragma once

#include <string>
#include <string_view>

#include "behaviour/learner_record.h"
#include "behaviour/notices.h"
#include "stage/stage.h"

namespace quiz {

// Why `typed` is not `expected` when it is all but the same: the capitals, or the blanks
// (none where one is expected, one too many, at the start or the end); else "".
std::string_view answerHint(std::string_view typed, std::string_view expected);

class Marks {
public:
    Marks(behaviour::LearnerRecord& record, behaviour::Notices& notices) : record_(record), notices_(notices) {}

    void checked(stage::Stage& stage, int question, std::string_view typed, std::string_view expected);
    void revealed(stage::Stage& stage, int question);
    // The question clip entered `frame`, or the panel opened on it: the hint clears and the
    // score, the summary and the way back to the missed follow.
    void shown(stage::Stage& stage, int frame);
    // The panel opened: the way back to the missed shows on the last page only, until used.
    void opened(stage::Stage& stage);
    // The control on the panel: the next question missed after the one shown, from the first
    // after the last.
    void toNextMissed(stage::Stage& stage);
    // The answer field of `question` has come onto the stage: it shows the answer the record
    // keeps for it.
    void answerFieldArrived(stage::ClipRef field, int question);
    // Every tap inside the quiz, and the course leaving the foreground, keep what is typed.
    void keepTyped(stage::Stage& stage);

    int right() const;

private:
    void record(stage::Stage& stage, int question, behaviour::QuizMark mark);
    // The answer fields' texts into the record: whether any changed.
    bool takeTyped(stage::Stage& stage);
    bool missed(int question) const;
    void showScore(stage::Stage& stage, int frame);

    behaviour::LearnerRecord& record_;
    behaviour::Notices& notices_;
    bool goingThroughMissed_ = false;
};

}  // namespace quiz
