// Every name review relies on in the content: its holder on the main screen, the control that
// starts a review and the card a review shows, with their parts; the tables it reads the
// sentences' and questions' texts from. Its behaviour and its contract both read them here.
#pragma once

#include <string>
#include <string_view>

#include "behaviour/root_frames.h"

namespace review::names {

// An instance on the root, on the main screen, of the symbol of the same name.
inline constexpr std::string_view kHolder = "review";
inline constexpr int kHolderFrame = 1;

// The control that starts a review, shown only while items are due; its label says how many.
inline constexpr std::string_view kOpenerPath = "review/reviewopen";
inline constexpr std::string_view kOpenerLabelPath = "review/reviewopen/label";

// The card: at rest on frame 1 (drawing nothing), shown on frame 2 while a review runs.
inline constexpr std::string_view kCardPath = "review/reviewcard";
inline constexpr std::string_view kCardSymbol = "review_card";
inline constexpr int kCardRest = 1;
inline constexpr int kCardShown = 2;
inline constexpr std::string_view kTitlePath = "review/reviewcard/cardtitle";
inline constexpr std::string_view kPromptPath = "review/reviewcard/cardprompt";
inline constexpr std::string_view kHintPath = "review/reviewcard/cardhint";
inline constexpr std::string_view kKnewItPath = "review/reviewcard/knewit";
inline constexpr std::string_view kAgainPath = "review/reviewcard/again";
inline constexpr std::string_view kDonePath = "review/reviewcard/done";

// The waits a review times its steps by, each at rest on frame 1: a wait of N ticks plays from
// kWaitEnd - N and ends on kWaitEnd. One stops the sentence's track just before its stop point
// (so the conversation waits on the sentence); the other brings the next item after a take.
inline constexpr std::string_view kTrackWaitPath = "review/trackwait";
inline constexpr std::string_view kTrackWaitSymbol = "review_trackwait";
inline constexpr std::string_view kNextWaitPath = "review/nextwait";
inline constexpr std::string_view kNextWaitSymbol = "review_nextwait";
inline constexpr int kWaitRest = 1;
inline constexpr int kWaitEnd = 1000;

// The quiz table's column with the question as the learner reads it, a blank for the answer.
inline constexpr std::string_view kQuizBlanked = "blanked";

namespace say {
inline constexpr std::string_view kSentenceHint = "Say it back with Say it, or tell how well you knew it.";
inline constexpr std::string_view kQuestionHint = "Answer it to yourself, then tell how well you knew it.";
}  // namespace say

}  // namespace review::names
