// What the owner of a change announces once, where the change is made, for whoever listens:
// the conversation says that a sentence is shown, that the narration halted, that a pending
// pause ended, that the learner chose a delay; the owners of the settings a learner's place
// keeps say that one changed; a panel's opener says that it was tapped. The listeners (the
// practice tools, the conversation itself) never learn these by wiring handlers on controls
// that are not theirs, so a new way to cause a change cannot leave a listener behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "behaviour/learner_record.h"
#include "speech/judge.h"
#include "stage/stage.h"

namespace behaviour {

template <class... Facts>
class Notice {
public:
    using Listener = std::function<void(stage::Stage&, Facts...)>;

    // Listeners hear the notice in the order they began to listen. One that listens again under
    // the same identity replaces its earlier self, as a handler wired again does, so wiring that
    // runs on every visit of a frame leaves one listener.
    void listen(std::string_view id, Listener listener) {
        for (auto& [known, old] : listeners_)
            if (known == id) {
                old = std::move(listener);
                return;
            }
        listeners_.emplace_back(std::string(id), std::move(listener));
    }

    void raise(stage::Stage& stage, Facts... facts) const {
        // By index: a listener may begin another listening while it is told.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            const Listener listener = listeners_[i].second;
            listener(stage, facts...);
        }
    }

private:
    std::vector<std::pair<std::string, Listener>> listeners_;
};

struct Notices {
    // The course starts: the root's first frame, before anything of the course is shown.
    Notice<> courseStarting;
    // The text of the sentence has come onto the screen, by whatever way the conversation got there.
    Notice<int> sentenceShown;
    // No sentence is being narrated any more: the tracks stopped where they stood, or both went
    // back to their start.
    Notice<> narrationHalted;
    // A pending pause between sentences ended before its time, without moving on: something
    // else took the conversation over.
    Notice<> pauseEnded;
    // The learner chose another delay on the selector (after it stepped).
    Notice<> delayChosen;
    // The pause selector's arrows came out (true) or went back (false): controls that share
    // their place on the main screen make way for them.
    Notice<bool> delaySelectorShown;
    // A setting that the learner's place keeps changed: the text shown or hidden, its colour,
    // the delay, the volume, a practice setting.
    Notice<> settingChanged;
    // The learner's record (behaviour/learner_record.h) changed: a quiz question was judged or
    // its answer shown.
    Notice<> recordChanged;
    // A take of the shown sentence (its number through the course) was judged, with this verdict.
    Notice<int, speech::Verdict> takeJudged;
    // A quiz question (by its frame) was checked or its answer shown, with the mark it now has.
    Notice<int, QuizMark> quizMarked;
    // The opener of a panel that lies over the conversation was tapped (after the panel began
    // to move): the conversation waits while the panel is out.
    Notice<> panelOpening;
};

}  // namespace behaviour
