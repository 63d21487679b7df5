// The grammar section as the learner reaches it: the course on its main screen with the board
// opened and its cards ready for a tap, the paths of the section's clips, and the section's
// fixed facts written out here as the independent expectation of the tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "course/content_paths.h"
#include "course/course_run.h"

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

// The clips' names are the section's own, in the order it lists its narration clips.
inline const std::vector<ClipFacts>& narrationClips() {
    const auto name = [](int clip) { return std::string(board::kNarrationClips[clip].name); };
    static const std::vector<ClipFacts> clips = {
        {name(0), 1, 1, 3, {419, 2985}, 6049},
        {name(1), 2, 1, 7, {1437, 3844, 6617, 7880, 10754, 14387}, 17040},
        {name(2), 3, 1, 5, {2396, 5536, 7939, 13314}, 16692},
        {name(3), 4, 1, 11, {1073, 1961, 2455, 3001, 3456, 4641, 6000, 7187, 8450, 10008, 11176}, 11694},
        {name(4), 4, 12, 17, {1892, 3459, 5343, 7941, 8520, 9415}, 9530},
        {name(5), 4, 18, 30, {859, 1753, 2735, 3963, 5329, 6821, 8528, 9893, 11836, 13442, 15356, 15890}, 17913},
        {name(6), 5, 1, 6, {2056, 4524, 6598, 8481, 9605}, 12872},
        {name(7), 6, 1, 10, {723, 2036, 2785, 4210, 6240, 7202, 7896, 8782, 9602}, 11195},
    };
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
        click(course::root::kGrammarOpener);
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
