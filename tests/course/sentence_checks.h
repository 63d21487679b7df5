// Checks that the screen follows the sentence `txtcon` stands on: its speaker, its lesson's
// title and heading, and its narration started at its cue on its own track.
#pragma once

#include <gtest/gtest.h>

#include "course/course_run.h"
#include "course/expected_script.h"

namespace course::testing {

inline ExpectedSentence rowOf(int sentence) { return expectedSentence(sentence); }

inline int cueFrame(CourseRun& run, int sentence) {
    const ExpectedSentence row = rowOf(sentence);
    return *run.at(row.track).symbol().frameOfLabel(row.cue);
}

// Right after `txtcon` entered `sentence`: nothing has ticked since.
inline void expectSentenceJustEntered(CourseRun& run, int sentence) {
    const ExpectedSentence row = rowOf(sentence);
    SCOPED_TRACE("sentence " + std::to_string(sentence));
    EXPECT_EQ(run.frame("txtcon"), sentence);
    EXPECT_FALSE(run.playing("txtcon"));
    EXPECT_EQ(run.label("persons"), row.speaker);
    EXPECT_FALSE(run.playing("persons"));
    EXPECT_EQ(run.frame("lessontitel"), row.lesson);
    EXPECT_EQ(run.label("conver1"), "l" + std::to_string(row.lesson));
    EXPECT_EQ(run.label(row.track), row.cue) << "the narration starts at the sentence's cue";
    EXPECT_TRUE(run.playing(row.track));
}

}  // namespace course::testing
