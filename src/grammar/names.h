// Every name and frame the grammar section relies on in the content: the section's clips, the
// board's frames, the six cards with their faces and close controls, the six stages with their
// page clips and controls, and the eight narration clips with their turning and end frames.
// Its behaviour and its contract both read them here, so the two cannot disagree.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "course_facts.h"
#include "stage/symbol.h"

namespace grammar::names {

// The section on the root: the board, the narration holder and the background clip.
inline constexpr std::string_view kSection = "grammar";
inline constexpr std::string_view kBoardName = "grammer";
inline constexpr std::string_view kBoard = "grammar/grammer";
inline constexpr std::string_view kNarrationHolder = "grammar/Gsoundg";
inline constexpr std::string_view kBackground = "grammar/grammarbackground";
// The background stands paused on this frame while the exit is usable, and plays on from it.
inline constexpr int kBackgroundPause = 2;

// The root control that opens the section; the root timeline wires it, the section answers.
inline constexpr std::string_view kOpener = behaviour::root::kGrammarOpener;

// The board: at rest on frame 1 it shows nothing; frame 2 brings the cards, the stages and the
// exit onto it and wires the cards; it stops open on the last frame of its opening.
inline constexpr int kBoardRest = 1;
inline constexpr int kBoardFirst = 2;
inline constexpr int kBoardOpen = 365;

// A card's frames (all six alike but for the frame that ends the closing).
inline constexpr int kCardRest = 141;     // closed, label "g1"
inline constexpr int kCardOpening = 142;  // opens its stage
inline constexpr int kCardOpen = 150;     // open, label "g2": wires the close control
inline constexpr int kCardGuard = 151;    // an open card told to play comes straight back
inline constexpr int kCardClosing = 152;  // label "g3": closes its stage
inline constexpr std::string_view kCardRestLabel = "g1";
inline constexpr std::string_view kCardOpenLabel = "g2";
inline constexpr std::string_view kCardClosingLabel = "g3";

struct Card {
    std::string_view instance;  // on the board
    std::string_view symbol;
    int topic;                     // the topic whose stage the card opens
    std::string_view face;         // the card face, a clip inside the card
    std::string_view faceSymbol;
    int faceStop;                  // the face stops there and wires its button's hover
    std::string_view button;       // the face's push button
    std::string_view hover;        // the face's hover clip
    std::string_view enterLabel;   // the hover clip plays from here as the pointer comes
    std::string_view leaveLabel;   // and from here as it goes
    std::string_view closeControl;
    int returnFrame;               // the end of the closing, back to "g1"
};

// Card k (from 1) opens topic 7 - k. A click on card k opens it and every card after it.
inline constexpr std::array<Card, 6> kCards = {{
    {"movieClip_1", "grammar_card1", 6, "but5", "grammar_face1", 28, "button_1", "b1", "b51", "b52", "movieClip_13", 161},
    {"movieClip_2", "grammar_card2", 5, "but4", "grammar_face2", 36, "button_2", "b4", "b41", "b42", "movieClip_12", 160},
    {"movieClip_3", "grammar_card3", 4, "but3", "grammar_face3", 36, "button_3", "bu3", "b51", "b52", "movieClip_11", 160},
    {"movieClip_4", "grammar_card4", 3, "but6", "grammar_face4", 36, "button_6", "bu6", "b41", "b42", "movieClip_10", 160},
    {"movieClip_5", "grammar_card5", 2, "but1", "grammar_face5", 36, "button_5", "bu1", "b51", "b52", "movieClip_9", 160},
    {"movieClip_6", "grammar_card6", 1, "but6", "grammar_face6", 36, "button_6", "bu6", "b41", "b42", "movieClip_7", 160},
}};

// The exit holder: a clip no action addresses by name, holding the exit control on all its
// frames. The exit becomes usable on frame 43; the holder stops on its last frame.
inline constexpr std::string_view kExitHolder = "exitholder";
inline constexpr std::string_view kExitHolderSymbol = "grammar_exit_holder";
inline constexpr std::string_view kExit = "exitg";
inline constexpr int kExitUsable = 43;
inline constexpr int kExitHolderEnd = 52;

// The stage holder and its stages, each with its page clip.
inline constexpr std::string_view kStageHolder = "stageg";
inline constexpr int kStageRest = 1;
inline constexpr int kStageOpen = 11;
inline constexpr std::string_view kStageOpenLabel = "g1";    // frame 2: the opening starts
inline constexpr std::string_view kStageCloseLabel = "g2";   // the closing starts
inline constexpr int kStageOpening = 2;

// The page controls, the same three names in every topic.
inline constexpr std::string_view kStart = "startg";
inline constexpr std::string_view kNext = "nextgarmar6";
inline constexpr std::string_view kPrevious = "Prevgarmar6";
inline constexpr int kTitlePage = 1;  // frame 1 of a page clip; page p is frame p + 1
// The next control on a topic's last page still takes its tap, which leaves the page where it
// is; it is drawn faded so that it does not promise a page after the last.
inline constexpr stage::ColorTransform kSpentStepLook{1, 1, 1, 0.35, 0, 0, 0, 0};

struct Topic {
    int topic;
    std::string_view stage;   // instance and symbol
    std::string_view pages;   // the page clip: instance and symbol
    int pageCount;            // pages after the title page
    int closingAction;        // the stage's frame that silences and returns to the title page
    // The frames of the page clip whose actions wire the next and previous controls.
    std::span<const int> nextWiredOn;
    std::span<const int> previousWiredOn;
};

inline constexpr int kNextWired[] = {2};
inline constexpr int kPreviousWired[] = {3};
// Topic 6 wires its controls once more on the way; the same handler makes each a one-page step.
inline constexpr int kNextWiredTopic6[] = {2, 3};
inline constexpr int kPreviousWiredTopic6[] = {3, 11};

inline constexpr std::array<Topic, 6> kTopics = {{
    {1, "stageg1", "gramar1", 3, 13, kNextWired, kPreviousWired},
    {2, "stageg2", "gramar2", 7, 12, kNextWired, kPreviousWired},
    {3, "stageg3", "gramar3", 5, 12, kNextWired, kPreviousWired},
    {4, "stageg4", "gramar4", 30, 13, kNextWired, kPreviousWired},
    {5, "stageg5", "gramar5", 6, 12, kNextWired, kPreviousWired},
    {6, "stageg6", "gramar6", 10, 12, kNextWiredTopic6, kPreviousWiredTopic6},
}};

// The narration clips of `Gsoundg`. Frame 1 is the silent rest; a clip's first page starts on
// frame 2, each later page at its label. The i-th turning frame ends the clip's i-th page and
// turns to the next; the end frame stops the clip on its last page.
inline constexpr int kNarrationRest = 1;
inline constexpr int kNarrationStart = 2;

// Each clip's name (instance and symbol), topic, first and last page, the number of the label
// of its second page ("l1", or "l2" in topic 1), its turning frames and its end frame, from the
// package's tables/grammar_clips.tsv, which the section's generator reads too. Silenced in this
// order, whenever the section silences its narration.
using NarrationClip = course_facts::GrammarClip;
inline constexpr std::span<const NarrationClip> kNarrationClips = course_facts::kGrammarClips;

// The label of the clip's n-th page (n from 2): "l" and its number.
inline std::string pageLabel(const NarrationClip& clip, int n) {
    return "l" + std::to_string(clip.firstLabel + n - 2);
}

// Paths from the root.
inline std::string boardChild(std::string_view name) { return std::string(kBoard) + "/" + std::string(name); }
inline std::string cardPath(const Card& card) { return boardChild(card.instance); }
inline std::string hoverPath(const Card& card) {
    return cardPath(card) + "/" + std::string(card.face) + "/" + std::string(card.hover);
}
inline std::string stagePath(const Topic& topic) {
    return boardChild(kStageHolder) + "/" + std::string(topic.stage);
}
inline std::string pagesPath(const Topic& topic) { return stagePath(topic) + "/" + std::string(topic.pages); }
inline std::string narrationPath(const NarrationClip& clip) {
    return std::string(kNarrationHolder) + "/" + std::string(clip.name);
}

// The grammar narration table: one row per narrated page, for the tool that builds the sound.
namespace narration {
inline constexpr std::string_view kTable = "segments-grammar";
inline constexpr std::string_view kClip = "track";  // the narration clip's symbol, which holds its sound
inline constexpr std::string_view kPage = "page";    // the topic's page
inline constexpr std::string_view kLabel = "label";  // empty on a clip's first page
inline constexpr std::string_view kFirst = "startframe";  // the frame its narration starts on
inline constexpr std::string_view kLast = "endframe";    // the frame that turns the page or ends the clip
inline constexpr std::string_view kText = "text";
}  // namespace narration

}  // namespace grammar::names
