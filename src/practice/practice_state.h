// What the practice tools share between their frame actions and handlers: the sentences, the
// notices they raise and hear, and for each track the frame where a word said alone ends. The
// settings themselves are the frames of their controls, so the stage alone holds what the
// learner chose.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "behaviour/notices.h"
#include "practice/sentences.h"
#include "stage/stage.h"

namespace practice {

struct PracticeState {
    explicit PracticeState(behaviour::Notices& courseNotices) : notices(courseNotices) {}

    behaviour::Notices& notices;
    Sentences sentences;
    std::map<std::string, int, std::less<>> soloEnd;
    // Told after a tap on the shown sentence's text, on a word or not.
    std::function<void(stage::Stage&)> sentenceTapped;
    // Told when a sentence's narration has ended while it was shown.
    std::function<void(stage::Stage&, int sentence)> sentenceHeard;
    // Told first when a sentence's narration ends; true when Say it was waiting for it, as the
    // model before the learner's take: the track then stops there and nothing else follows.
    std::function<bool(stage::ClipRef track, int sentence)> modelSaid;
};

// The text of `sentence` when the conversation shows it, else nullopt.
std::optional<stage::ClipRef> shownText(stage::Stage& stage, int sentence);

}  // namespace practice
