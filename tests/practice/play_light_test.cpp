// The ring around the play control: lit at once by whatever starts the narration (play, a
// sentence shown, a lesson, Say it again, a word tapped), out at once by pause and stop, and out
// within two ticks of a track that stops by itself (a sentence's end, a word said alone). Over a
// long run of the conversation moving on by itself it is lit exactly while a track narrates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/load_package.h"
#include "course/course_run.h"

namespace course::testing {
namespace {

constexpr const char* kLight = "practice/playlight";

// With the narration built, so that the words have their times and a tap on one says it.
const content::Package& narratedPackage() {
    static const content::Package package =
        content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = COURSE_NARRATION_DIR});
    return package;
}

struct PlayLight : ::testing::Test {
    CourseRun run{narratedPackage()};
    void SetUp() override { run.toMainScreen(); }
    bool lit() { return run.frame(kLight) != 1; }
    bool narrating() { return run.playing("mysound") || run.playing("mysound2"); }
    // Ticks until no track narrates; how many it took.
    int untilSilent() {
        int ticks = 0;
        for (; ticks < 3000 && narrating(); ++ticks) run.ticks(1);
        return ticks;
    }
    void silence() {
        run.click("stopb");
        ASSERT_FALSE(lit());
    }
};

TEST_F(PlayLight, TheMainScreenComesLitWhileSentence1IsNarratedAndTakesNoTaps) {
    ASSERT_TRUE(narrating());
    EXPECT_TRUE(lit());
    EXPECT_TRUE(run.at(kLight).passThrough());
}

TEST_F(PlayLight, PauseAndStopPutItOutAtOnceAndPlayLightsItAtOnce) {
    run.click("puseb");
    EXPECT_FALSE(lit());
    EXPECT_FALSE(run.playing(kLight)) << "out, the light stands still";
    run.click("playb");
    ASSERT_TRUE(narrating());
    EXPECT_TRUE(lit());
    run.click("stopb");
    EXPECT_FALSE(lit());
    run.click("playb");
    EXPECT_TRUE(lit()) << "play from a rewound track";
}

// Each way of starting the narration from silence, one row each.
TEST_F(PlayLight, EveryWayOfStartingTheNarrationLightsItAtOnce) {
    struct Case {
        const char* name;
        std::function<void(CourseRun&)> start;
    };
    const Case cases[] = {
        {"next", [](CourseRun& r) { r.click("nextb"); }},
        {"previous", [](CourseRun& r) { r.click("prevb"); }},
        {"a lesson of the other half", [](CourseRun& r) { r.click("lessonmenu/lesson8"); }},
        {"Say it again", [](CourseRun& r) { r.click("practice/repeatsentence"); }},
        {"a word tapped", [](CourseRun& r) { r.stage().click(r.at("txtcon/sentence"), 0); }},
        {"the space key", [](CourseRun& r) { r.course().keyDown("space"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.at("txtcon").stopAt(5);
        silence();
        c.start(run);
        ASSERT_TRUE(narrating());
        EXPECT_TRUE(lit());
    }
}

TEST_F(PlayLight, ATrackThatStopsByItselfPutsItOutWithinTwoTicks) {
    // The sentence's end, with no pause to follow, and a word said alone.
    run.at("timerr").stopAt(5);
    run.at("txtcon").stopAt(7);
    untilSilent();
    run.ticks(2);
    EXPECT_FALSE(lit()) << "after the sentence's end";
    EXPECT_FALSE(run.playing(kLight));
    run.stage().click(run.at("txtcon/sentence"), 0);
    ASSERT_TRUE(lit());
    untilSilent();
    run.ticks(2);
    EXPECT_FALSE(lit()) << "after a word said alone";
}

TEST_F(PlayLight, OverAConversationMovingOnByItselfItIsLitExactlyWhileATrackNarrates) {
    run.at("timerr").stopAt("t1");
    int silentFor = 0;
    int litTicks = 0, darkTicks = 0;
    for (int tick = 0; tick < 6000; ++tick) {
        run.ticks(1);
        silentFor = narrating() ? 0 : silentFor + 1;
        if (narrating()) {
            ASSERT_TRUE(lit()) << "tick " << tick << ", sentence " << run.frame("txtcon");
            ++litTicks;
        } else if (silentFor > 2) {
            ASSERT_FALSE(lit()) << "tick " << tick << ", sentence " << run.frame("txtcon");
            ++darkTicks;
        }
    }
    EXPECT_GT(litTicks, 1000);
    EXPECT_GT(darkTicks, 100) << "the pauses between sentences were seen";
}

}  // namespace
}  // namespace course::testing
