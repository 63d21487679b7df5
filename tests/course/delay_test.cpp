// The pause between sentences: the selector's settings and their lengths, the selector
// holding still from start-up, the clock button, and the setting read at each stop point.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/course_run.h"

namespace course::testing {
namespace {

// Ticks from the moment the narration of the current sentence stops until the next sentence.
int pauseTicks(CourseRun& run) {
    const int sentence = run.frame(conversation::names::kConversation);
    while (run.playing(conversation::names::kFirstHalfTrack)) run.ticks(1);
    int ticks = 0;
    while (run.frame(conversation::names::kConversation) == sentence && ticks < 1000) {
        run.ticks(1);
        ++ticks;
    }
    return ticks;
}

TEST(Delay, EachSettingPausesForItsLength) {
    struct Case {
        int selectorFrame;
        std::string_view setting;
        int ticks;  // at 24 per second: about 1, 3, 5 and 7 seconds, then the step into the sentence
    };
    for (const Case k :
         {Case{1, conversation::names::kDelaySettings[0], 24}, Case{2, conversation::names::kDelaySettings[1], 72},
          Case{3, conversation::names::kDelaySettings[2], 118}, Case{4, conversation::names::kDelaySettings[3], 169}}) {
        SCOPED_TRACE(k.setting);
        CourseRun run;
        run.toMainScreen();
        run.click(root::kDelayToggle);
        for (int i = 1; i < k.selectorFrame; ++i) run.click(root::kDelayNextSetting);
        EXPECT_EQ(run.label(root::kDelaySelector), k.setting);
        EXPECT_EQ(pauseTicks(run), k.ticks);
    }
}

TEST(Delay, TheUnlabelledSettingLeavesTheConversationWaiting) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kDelayToggle);
    for (int i = 0; i < 10; ++i) run.click(root::kDelayNextSetting);
    EXPECT_EQ(run.label(root::kDelaySelector), "");
    run.ticks(3000);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 1);
    EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack));
}

TEST(Delay, TheSelectorHoldsItsFirstSettingFromStartUp) {
    CourseRun run;
    run.ticks(500);
    EXPECT_EQ(run.frame(root::kDelaySelector), 1);
    EXPECT_EQ(run.label(root::kDelaySelector), conversation::names::kDelaySettings[0]);
}

TEST(Delay, TheClockShowsAndHidesTheSelectorWithItsArrowsAndTheDelayRunsOn) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kDelayToggle);
    for (std::string_view clip : {root::kDelaySelector, root::kDelayNextSetting, root::kDelayPreviousSetting})
        EXPECT_TRUE(run.visible(clip));
    while (!run.playing(conversation::names::kDelayTimer)) run.ticks(1);
    run.click(root::kDelayToggle);
    for (std::string_view clip : {root::kDelaySelector, root::kDelayNextSetting, root::kDelayPreviousSetting})
        EXPECT_FALSE(run.visible(clip));
    run.ticks(30);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 2)
        << "a hidden timer runs, ends and resumes the conversation";
}

TEST(Delay, ASettingChangedDuringTheNarrationAppliesToThatSentencesPause) {
    CourseRun run;
    run.toMainScreen();
    run.click(root::kDelayToggle);
    run.ticks(5);
    run.click(root::kDelayNextSetting);
    run.click(root::kDelayNextSetting);  // the third setting
    EXPECT_EQ(pauseTicks(run), 118);
}

}  // namespace
}  // namespace course::testing
