// The grammar section as the learner reaches it: the course on its main screen with the board
// opened and its cards ready for a tap, the paths of the section's clips, and the section's
// fixed facts written out here as the independent expectation of the tests, but for the
// narration clips' frames, which the package's table gives.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "grammar/names.h"

namespace course::testing {

// Card k (1 to 6) opens topic 7 - k.
inline int topicOfCard(int card) { return 7 - card; }
inline int cardOfTopic(int topic) { return 7 - topic; }

namespace board = grammar::names;

inline std::string cardPath(int card) { return board::cardPath(board::kCards[card - 1]); }
inline std::string stagePath(int topic) { return board::stagePath(board::kTopics[topic - 1]); }
inline std::string pagesPath(int topic) { return board::pagesPath(board::kTopics[topic - 1]); }
inline std::string narrationPath(std::string_view clip) { return childPath(board::kNarrationHolder, clip); }
inline std::string startPath(int topic) { return childPath(pagesPath(topic), board::kStart); }
inline std::string nextPath(int topic) { return childPath(pagesPath(topic), board::kNext); }
inline std::string previousPath(int topic) { return childPath(pagesPath(topic), board::kPrevious); }

// The names inside card k, and the frame that ends its closing.
struct CardFacts {
    std::string_view face, button, hover, enter, leave, close;
    int returnFrame;
};

inline CardFacts cardFacts(int card) {
    static const int returnFrames[] = {161, 160, 160, 160, 160, 160};
    const board::Card& names = board::kCards[card - 1];
    return {names.face,       names.button,       names.hover,          names.enterLabel,
            names.leaveLabel, names.closeControl, returnFrames[card - 1]};
}

inline std::string closePath(int card) { return childPath(cardPath(card), cardFacts(card).close); }
inline std::string facePath(int card) { return childPath(cardPath(card), cardFacts(card).face); }
inline std::string buttonPath(int card) { return childPath(facePath(card), cardFacts(card).button); }
inline std::string hoverPath(int card) { return childPath(facePath(card), cardFacts(card).hover); }

struct ClipFacts {
    std::string name;
    int topic, firstPage, lastPage;
    std::vector<int> turns;
    int end;
};

// The narration clips with their turning and end frames as the package's
// tables/grammar_clips.tsv gives them, to the section and to the generator that writes the
// clips alike (grammar/names.h holds them as the build read them from there).
inline const std::vector<ClipFacts>& narrationClips() {
    static const std::vector<ClipFacts> clips = [] {
        std::vector<ClipFacts> read;
        for (const grammar::names::NarrationClip& clip : grammar::names::kNarrationClips)
            read.push_back({std::string(clip.name), clip.topic, clip.firstPage, clip.lastPage,
                            std::vector<int>(clip.turningFrames.begin(), clip.turningFrames.end()), clip.endFrame});
        return read;
    }();
    return clips;
}

inline int pageCount(int topic) {
    static const int counts[] = {3, 7, 5, 30, 6, 10};
    return counts[topic - 1];
}

// The label of a later page: in topic 1 "l" and the page's place n in its clip, elsewhere n - 1.
inline std::string pageLabel(const ClipFacts& clip, int page) {
    const int n = page - clip.firstPage + 1;
    return "l" + std::to_string(clip.topic == 1 ? n : n - 1);
}

inline const ClipFacts& clipOf(int topic, int page) {
    for (const ClipFacts& clip : narrationClips())
        if (clip.topic == topic && page >= clip.firstPage && page <= clip.lastPage) return clip;
    throw std::logic_error("no narration for that page");
}
// The narration clip that tells a topic's page.
inline std::string narrationOf(int topic, int page) { return narrationPath(clipOf(topic, page).name); }

// A course on its main screen with the grammar board opened and every card resting, ready.
class GrammarRun : public CourseRun {
public:
    GrammarRun() {
        toMainScreen();
        click(behaviour::root::kGrammarOpener);
        waitForCards();
    }

    void waitForCards() {
        for (int i = 0; i < 400 && label(cardPath(1)) != grammar::names::kCardRestLabel; ++i) ticks(1);
    }
    // Long enough for every card and stage to finish opening or closing.
    void settle() { ticks(30); }
    bool cardOpen(int card) { return label(cardPath(card)) == grammar::names::kCardOpenLabel; }
    bool stageOpen(int topic) { return frame(stagePath(topic)) == 11; }
    // The topics whose cards and stages stand open, in rising order.
    std::vector<int> openTopics() {
        std::vector<int> topics;
        for (int topic = 1; topic <= 6; ++topic)
            if (cardOpen(cardOfTopic(topic)) && stageOpen(topic)) topics.push_back(topic);
        return topics;
    }
    int page(int topic) { return frame(pagesPath(topic)) - 1; }
    // Every narration clip rests silent on frame 1.
    bool narrationSilent() {
        for (const ClipFacts& clip : narrationClips())
            if (frame(narrationPath(clip.name)) != 1 || playing(narrationPath(clip.name))) return false;
        return true;
    }
    void openTopic(int topic) {
        click(cardPath(cardOfTopic(topic)));
        settle();
    }
};

}  // namespace course::testing
