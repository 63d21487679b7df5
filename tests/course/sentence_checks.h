// Checks that the screen follows the sentence the conversation clip stands on: its speaker, its lesson's
// title and heading, and its narration started at its cue on its own track.
#pragma once

#include <gtest/gtest.h>

#include "conversation/names.h"
#include "course/course_run.h"
#include "course/expected_script.h"

namespace course::testing {

inline ExpectedSentence rowOf(int sentence) { return expectedSentence(sentence); }

inline int cueFrame(CourseRun& run, int sentence) {
    const ExpectedSentence row = rowOf(sentence);
    return *run.at(row.track).symbol().frameOfLabel(row.cue);
}

// Right after the conversation clip entered `sentence`: nothing has ticked since.
inline void expectSentenceJustEntered(CourseRun& run, int sentence) {
    const ExpectedSentence row = rowOf(sentence);
    SCOPED_TRACE("sentence " + std::to_string(sentence));
    EXPECT_EQ(run.frame(conversation::names::kConversation), sentence);
    EXPECT_FALSE(run.playing(conversation::names::kConversation));
    EXPECT_EQ(run.label(conversation::names::kSpeaker), row.speaker);
    EXPECT_FALSE(run.playing(conversation::names::kSpeaker));
    EXPECT_EQ(run.frame(conversation::names::kTitle), row.lesson);
    EXPECT_EQ(run.label(conversation::names::kHeading), "l" + std::to_string(row.lesson));
    EXPECT_EQ(run.label(row.track), row.cue) << "the narration starts at the sentence's cue";
    EXPECT_TRUE(run.playing(row.track));
}

}  // namespace course::testing
