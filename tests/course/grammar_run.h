// The grammar section as the learner reaches it: the course on its main screen with the board
// opened and its cards ready for a tap, the paths of the section's clips, and the section's
// fixed facts written out here as the independent expectation of the tests.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "course/course_run.h"

namespace course::testing {

// Card k (1 to 6) opens topic 7 - k.
inline int topicOfCard(int card) { return 7 - card; }
inline int cardOfTopic(int topic) { return 7 - topic; }

inline std::string cardPath(int card) { return "grammar/grammer/movieClip_" + std::to_string(card); }
inline std::string stagePath(int topic) { return "grammar/grammer/stageg/stageg" + std::to_string(topic); }
inline std::string pagesPath(int topic) { return stagePath(topic) + "/gramar" + std::to_string(topic); }
inline std::string narrationPath(const std::string& clip) { return "grammar/Gsoundg/" + clip; }
inline std::string startPath(int topic) { return pagesPath(topic) + "/startg"; }
inline std::string nextPath(int topic) { return pagesPath(topic) + "/nextgarmar6"; }
inline std::string previousPath(int topic) { return pagesPath(topic) + "/Prevgarmar6"; }

struct CardFacts {
    std::string face, button, hover, enter, leave, close;
    int returnFrame;
};

inline CardFacts cardFacts(int card) {
    static const CardFacts facts[] = {
        {"but5", "button_1", "b1", "b51", "b52", "movieClip_13", 161},
        {"but4", "button_2", "b4", "b41", "b42", "movieClip_12", 160},
        {"but3", "button_3", "bu3", "b51", "b52", "movieClip_11", 160},
        {"but6", "button_6", "bu6", "b41", "b42", "movieClip_10", 160},
        {"but1", "button_5", "bu1", "b51", "b52", "movieClip_9", 160},
        {"but6", "button_6", "bu6", "b41", "b42", "movieClip_7", 160},
    };
    return facts[card - 1];
}

inline std::string closePath(int card) { return cardPath(card) + "/" + cardFacts(card).close; }
inline std::string facePath(int card) { return cardPath(card) + "/" + cardFacts(card).face; }
inline std::string buttonPath(int card) { return facePath(card) + "/" + cardFacts(card).button; }
inline std::string hoverPath(int card) { return facePath(card) + "/" + cardFacts(card).hover; }

struct ClipFacts {
    std::string name;
    int topic, firstPage, lastPage;
    std::vector<int> turns;
    int end;
};

inline const std::vector<ClipFacts>& narrationClips() {
    static const std::vector<ClipFacts> clips = {
        {"l1", 1, 1, 3, {419, 2985}, 6049},
        {"l2", 2, 1, 7, {1437, 3844, 6617, 7880, 10754, 14387}, 17040},
        {"l3", 3, 1, 5, {2396, 5536, 7939, 13314}, 16692},
        {"l4p1", 4, 1, 11, {1073, 1961, 2455, 3001, 3456, 4641, 6000, 7187, 8450, 10008, 11176}, 11694},
        {"l4p2", 4, 12, 17, {1892, 3459, 5343, 7941, 8520, 9415}, 9530},
        {"l4p3", 4, 18, 30, {859, 1753, 2735, 3963, 5329, 6821, 8528, 9893, 11836, 13442, 15356, 15890}, 17913},
        {"l5", 5, 1, 6, {2056, 4524, 6598, 8481, 9605}, 12872},
        {"l6", 6, 1, 10, {723, 2036, 2785, 4210, 6240, 7202, 7896, 8782, 9602}, 11195},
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

// A course on its main screen with the grammar board opened and every card resting, ready.
class GrammarRun : public CourseRun {
public:
    GrammarRun() {
        toMainScreen();
        click("a1");
        waitForCards();
    }

    void waitForCards() {
        for (int i = 0; i < 400 && label(cardPath(1)) != "g1"; ++i) ticks(1);
    }
    // Long enough for every card and stage to finish opening or closing.
    void settle() { ticks(30); }
    bool cardOpen(int card) { return label(cardPath(card)) == "g2"; }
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
