#include "practice/track_frames.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "practice/follow_words.h"
#include "practice/repeat.h"

namespace practice {

namespace {

struct FrameWork {
    int sentence = 0;
    std::optional<stage::TextSpan> mark;
    bool sentenceEnds = false;
};

}  // namespace

void installTrackFrames(stage::ScriptBook& scripts, const std::shared_ptr<PracticeState>& state) {
    std::map<std::string, std::map<int, FrameWork>, std::less<>> byTrack;
    for (const auto& [number, sentence] : state->sentences) {
        std::map<int, FrameWork>& frames = byTrack[sentence.track];
        // Each word marked from its first frame, the mark cleared where it ends unless the next
        // word begins there.
        for (const Word& word : sentence.words)
            if (!frames[word.end].mark) frames[word.end] = {number, stage::TextSpan{}, false};
        for (const Word& word : sentence.words) frames[word.start] = {number, word.span, false};
        FrameWork& last = frames[sentence.stopFrame - 1];
        last.sentence = number;
        last.sentenceEnds = true;
    }
    for (const auto& [track, frames] : byTrack) {
        stage::FrameActions& actions = scripts.script(track);
        std::vector<std::pair<int, stage::Action>> added;
        for (const auto& entry : frames) {
            // Named copies for the action to keep (a lambda cannot capture a structured binding
            // in every compiler the fuzz build uses).
            const int frame = entry.first;
            const FrameWork work = entry.second;
            if (frame <= 1 || actions.at(frame)) continue;
            added.emplace_back(frame, [frame, work, state](stage::ClipRef self) {
                if (endsWordSaidAlone(self, frame, work.sentence, *state)) return;
                stage::Stage& stage = self.stage();
                if (work.mark) applyMark(stage, Mark{work.sentence, *work.mark});
                if (!work.sentenceEnds) return;
                if (state->sentenceHeard) state->sentenceHeard(stage, work.sentence);
                if (state->modelSaid && state->modelSaid(self, work.sentence)) return;
                sentenceSaid(stage, work.sentence, *state);
            });
        }
        actions.frames(std::move(added));
    }
}

}  // namespace practice
