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

// The verdict a take's quality came from.
inline speech::Verdict verdictOf(Quality quality) {
    switch (quality) {
        case Quality::Hesitant: return speech::Verdict::WellSaid;
        case Quality::Difficult: return speech::Verdict::Nearly;
        case Quality::Wrong:
        case Quality::Blackout: break;
    }
    return speech::Verdict::TryAgain;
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
