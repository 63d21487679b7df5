// The SM-2 quality each of the learner's answers gives (review/schedule.h says why these).
#pragma once

#include <optional>

#include "behaviour/learner_record.h"
#include "review/schedule.h"
#include "speech/judge.h"

namespace review {

inline Quality qualityOf(speech::Verdict verdict) {
    switch (verdict) {
        case speech::Verdict::WellSaid: return Quality::Hesitant;
        case speech::Verdict::Nearly: return Quality::Difficult;
        case speech::Verdict::TryAgain: break;
    }
    return Quality::Wrong;
}

// A question never judged gave no answer.
inline std::optional<Quality> qualityOf(behaviour::QuizMark mark) {
    switch (mark) {
        case behaviour::QuizMark::Right: return Quality::Hesitant;
        case behaviour::QuizMark::Wrong: return Quality::Wrong;
        case behaviour::QuizMark::Revealed: return Quality::Blackout;
        case behaviour::QuizMark::Unjudged: break;
    }
    return std::nullopt;
}

}  // namespace review
