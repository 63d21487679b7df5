// Opening and closing the panel: the record button's steps, the open action's steps and what
// it leaves alone, tapping `record` while open, reopening, and closing or reopening while a
// recording or a playback runs.
#include "recorder/recorder_run.h"

#include "content/load_package.h"

namespace recorder::testing {
namespace {

// Counts matches by searching again one character past the start of the last one, so overlapping
// matches count too: "aa" is found twice in "aaa". Zero means the call was not made.
std::size_t countOf(const std::string& calls, const std::string& call) {
    std::size_t count = 0;
    for (std::size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++count;
    return count;
}

// Tests compare the whole call log with this text, so equality proves both that the settings were
// applied once and that no other call was made.
constexpr const char* kMicSettings = "{\"call\":\"micSettings\",\"silence\":0,\"gain\":50,\"rate\":44}";

// A small package of the tests' own, run to its main screen.
struct FixtureRun {
    // Runs the course until the root clip reaches frame 201, the same point the other tests start
    // from, then drops the calls made on the way so that a test sees only its own.
    explicit FixtureRun(const std::string& name)
        : package(content::loadPackage(COURSE_SOURCE_DIR "/tests/fixtures/" + name)), course(package, platform) {
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
        platform.takeCalls();
    }
    stage::ClipRef at(std::string_view path) { return course.stage().at(path); }
    // Looks before each tick, so the panel is not ticked past frame 18. The bound of 40 ticks ends
    // the wait for a panel that never gets there; nothing is reported then, and the caller's own
    // checks have to fail.
    void toOpenFrame() {
        for (int i = 0; i < 40 && at("Recordd").currentFrame() != 18; ++i) course.tick();
    }

    // The order of these members matters: the course is built from the package and the platform,
    // so both must be declared before it, and they outlive it on destruction.
    content::Package package;
    platform::HeadlessPlatform platform;
    course::Course course;
};

TEST(RecorderPanel, TheRecordButtonOpensThePanelAndHaltsTheNarrationAndAPendingPause) {
    RecorderRun run;
    // Starts the pause by hand while the sentence still sounds, so that a single tap has both a
    // narration and a pending pause to halt.
    run.at("timerr/delaytime").playFrom("t1");
    ASSERT_TRUE(run.playing("mysound"));
    // The two halts differ: the narration keeps the frame it had, while the pause clip goes back
    // to frame 1.
    const int narrated = run.frame("mysound");
    run.calls();
    run.click("record");
    EXPECT_EQ(run.frame("Recordd"), 2);
    EXPECT_TRUE(run.playing("Recordd"));
    EXPECT_FALSE(run.playing("mysound"));
    EXPECT_EQ(run.frame("mysound"), narrated) << "halted where it stood";
    EXPECT_FALSE(run.playing("mysound2"));
    EXPECT_EQ(run.frame("timerr/delaytime"), 1);
    EXPECT_FALSE(run.playing("timerr/delaytime"));
    EXPECT_EQ(run.calls(), "") << "permission granted: nothing asked";

    // The tap put the panel on frame 2, so 16 ticks bring it to 18, the open frame, where it must
    // stop by itself.
    run.ticks(16);
    EXPECT_EQ(run.frame("Recordd"), 18);
    EXPECT_FALSE(run.playing("Recordd"));
    run.ticks(200);
    EXPECT_EQ(run.frame("Recordd"), 18) << "it stays open";
    EXPECT_EQ(run.frame("txtcon"), 1) << "the conversation waits";
    EXPECT_EQ(run.frame("mysound"), narrated);
}

TEST(RecorderPanel, TheOpenActionWiresTheExitLetsTheLooksPassAndHidesThePlayControl) {
    RecorderRun run;
    run.calls();
    run.open();
    EXPECT_EQ(run.calls(), kMicSettings) << "init applies the settings, once";
    EXPECT_EQ(run.seen(), kFresh);
    EXPECT_FALSE(run.playing("Recordd/rec_lab"));
    EXPECT_FALSE(run.playing("Recordd/play_lab"));
    EXPECT_TRUE(run.at("Recordd/rec_lab").passThrough());
    EXPECT_TRUE(run.at("Recordd/play_lab").passThrough());
    EXPECT_FALSE(run.visible("Recordd/mic_note"));
    EXPECT_TRUE(run.at("Recordd/exitt2").handCursor());
    // The ten ticks let the hover animation finish before each turn; if it were still running,
    // finding it playing after the pointer moved would prove nothing.
    for (const bool entering : {true, false}) {
        run.ticks(10);
        ASSERT_FALSE(run.playing("Recordd/exitt2")) << "its hover animation ran once round";
        entering ? run.enter("Recordd/exitt2") : run.leave("Recordd/exitt2");
        EXPECT_TRUE(run.playing("Recordd/exitt2")) << (entering ? "entering" : "leaving") << " plays its hover";
    }
    run.click("Recordd/exitt2");
    EXPECT_EQ(run.frame("Recordd"), 19);
    EXPECT_TRUE(run.playing("Recordd"));
    // Twelve ticks are enough for the closing frames to run from 19 round to frame 1, where the
    // panel rests.
    run.ticks(12);
    EXPECT_EQ(run.frame("Recordd"), 1);
    EXPECT_FALSE(run.playing("Recordd"));
    EXPECT_FALSE(run.exists("Recordd/rec_btn")) << "the controls leave with the open frame";
}

// The fixture has no play control, so the opening breaks off midway. What is set up and what is
// not then shows the order of the steps: anything moved across the gap changes one of these
// results.
TEST(RecorderPanel, TheOpenActionsStepsRunInOrderUpToAMissingControl) {
    FixtureRun run("recorder-without-play");
    run.course.stage().click(run.at("record"));
    run.toOpenFrame();
    // Steps 1 to 6 ran up to the play toggle, which is missing; hidePlayUI and init did not.
    EXPECT_TRUE(run.at("Recordd/exitt2").handCursor()) << "1: the exit is wired";
    EXPECT_FALSE(run.at("Recordd").isPlaying()) << "2: the panel is stopped";
    EXPECT_TRUE(run.at("Recordd/rec_lab").passThrough()) << "5: the looks let taps pass";
    EXPECT_TRUE(run.at("Recordd/play_lab").passThrough());
    EXPECT_TRUE(run.at("Recordd/play_lab").visible()) << "7: hidePlayUI did not run";
    EXPECT_EQ(run.platform.takeCalls(), std::vector<std::string>{}) << "8: init did not run";
    // The tap can switch the record look to frame 2 only if the toggle was wired before the
    // opening broke off.
    run.course.stage().click(run.at("Recordd/rec_btn"));
    EXPECT_EQ(run.at("Recordd/rec_lab").currentFrame(), 2) << "6: the record toggle was wired before";
}

TEST(RecorderPanel, TheOpenActionLeavesTheLooksFramesAndTheRecordToggleAlone) {
    FixtureRun run("recorder-lasting-controls");
    run.course.stage().click(run.at("record"));
    run.toOpenFrame();
    // Controls that last from one opening to the next keep what they were given.
    run.at("Recordd/rec_lab").stopAt(2);
    // Each control gets a state that a reset by the next opening would change. The play control is
    // shown again because the first opening hid it, and the last check would otherwise pass
    // without a second hiding.
    run.at("Recordd/rec_mesg").stopAt(5);
    run.at("Recordd/play_lab").stopAt(2);
    run.at("Recordd/play_mesg").stopAt(7);
    run.at("Recordd/rec_btn").hide();
    run.at("Recordd/rec_lab").hide();
    run.at("Recordd/play_btn").show();
    // Replays the opening directly, without the effects of tapping the record button. It also
    // moves the panel off frame 18, without which the wait below would end at once.
    run.at("Recordd").playFrom(2);
    run.toOpenFrame();
    // A stopped panel shows that the open action ran a second time; the checks after it would mean
    // little otherwise.
    ASSERT_FALSE(run.at("Recordd").isPlaying());
    EXPECT_EQ(run.at("Recordd/rec_lab").currentFrame(), 2);
    EXPECT_EQ(run.at("Recordd/rec_mesg").currentFrame(), 5);
    EXPECT_EQ(run.at("Recordd/play_lab").currentFrame(), 2);
    EXPECT_EQ(run.at("Recordd/play_mesg").currentFrame(), 7);
    EXPECT_FALSE(run.at("Recordd/rec_btn").visible());
    EXPECT_FALSE(run.at("Recordd/rec_lab").visible());
    EXPECT_FALSE(run.at("Recordd/play_btn").visible()) << "only the play control is hidden";
}

TEST(RecorderPanel, RecordTappedWhileOpenRunsTheOpeningAgainAndDiscardsTheTake) {
    RecorderRun run;
    run.open();
    run.record(ramp(3000, 1));
    ASSERT_EQ(run.seen(), kHoldingATake);
    run.calls();
    run.click("record");
    EXPECT_EQ(run.frame("Recordd"), 2);
    EXPECT_TRUE(run.playing("Recordd"));
    run.ticks(16);
    EXPECT_EQ(run.frame("Recordd"), 18);
    EXPECT_EQ(run.seen(), kFresh);
    EXPECT_EQ(run.calls(), kMicSettings) << "a fresh recorder";
    // Two taps with no samples between them make an empty recording, so any frame played
    // afterwards could only come from the old take.
    run.tapRecord();
    run.tapRecord();
    run.tapPlay();
    EXPECT_EQ(run.playToEnd().frames, 0u) << "the old take is gone";
}

TEST(RecorderPanel, ClosingAndReopeningAfterATakeDiscardsIt) {
    RecorderRun run;
    run.open();
    run.record(ramp(3000, 1));
    run.click("Recordd/exitt2");
    run.ticks(12);
    ASSERT_EQ(run.frame("Recordd"), 1);
    run.open();
    EXPECT_EQ(run.seen(), kFresh) << "the play control is hidden until a new take";
    // Length and first value both differ from the discarded take: leftovers would give more than
    // 100 frames or a first sample of 1 instead of 9.
    run.record(ramp(100, 9));
    run.tapPlay();
    const auto played = run.playToEnd();
    EXPECT_EQ(played.frames, 100u);
    EXPECT_EQ(played.first, 9.0f);
}

// Closing the panel, or reopening it with `record`, while something runs: the capture is
// detached and the playback stopped there and then, and the next opening starts clean.
TEST(RecorderPanel, ClosingOrReopeningWhileRecordingOrPlayingHaltsItAtOnce) {
    enum class Running { Recording, Playing, Both };
    struct Case {
        const char* what;
        Running running;
        const char* tap;
    };
    const Case cases[] = {
        {"recording, closed", Running::Recording, "Recordd/exitt2"},
        {"playing, closed", Running::Playing, "Recordd/exitt2"},
        {"recording and playing, closed", Running::Both, "Recordd/exitt2"},
        {"recording, reopened", Running::Recording, "record"},
        {"playing, reopened", Running::Playing, "record"},
        {"recording and playing, reopened", Running::Both, "record"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RecorderRun run;
        run.open();
        // The order builds each case: a take must exist before it can play, and for Both a new
        // capture starts before that take is played. The call log is emptied last, leaving only
        // what the closing tap causes.
        if (k.running != Running::Recording) run.record(ramp(20000, 0));
        if (k.running != Running::Playing) run.tapRecord();
        if (k.running != Running::Recording) run.tapPlay();
        run.calls();
        ASSERT_TRUE(run.click(k.tap));
        const std::string calls = run.calls();
        // The counts are exact, so a needless or repeated stop fails as well. Playing alone
        // expects 0 detaches and 1 stop, recording alone 1 and 0, both together 1 and 1.
        EXPECT_EQ(countOf(calls, "micDetach"), k.running == Running::Playing ? 0u : 1u) << calls;
        EXPECT_EQ(countOf(calls, "soundStop"), k.running == Running::Recording ? 0u : 1u) << calls;
        // Checked before any tick, which is what proves that the halt does not wait for the
        // panel's frames to move.
        EXPECT_FALSE(run.capturing());
        EXPECT_FALSE(run.platform().soundPlaying());
        // An exit has to run its closing frames before the panel is opened again, whereas a tap on
        // the record button has already begun the opening and needs only its 16 ticks.
        if (std::string(k.tap) == "Recordd/exitt2") {
            run.ticks(12);
            run.open();
        } else {
            run.ticks(16);
        }
        EXPECT_EQ(run.seen(), kFresh);
    }
}

TEST(RecorderPanel, WithoutPermissionEachTapOnRecordAsksOnceAndThePanelOpensAllTheSame) {
    struct Case {
        const char* mic;
        platform::MicState state;
        std::size_t requestsPerTap;
    };
    const Case cases[] = {
        {"granted", platform::MicState::Granted, 0},
        {"denied", platform::MicState::Denied, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mic);
        RecorderRun run;
        run.platform().setMicState(k.state);
        run.calls();
        run.click("record");
        // Reading the calls also empties them, so each of the three counts covers only the steps
        // since the one before.
        EXPECT_EQ(countOf(run.calls(), "micRequest"), k.requestsPerTap);
        EXPECT_EQ(run.frame("Recordd"), 2) << "the panel opens without waiting for an answer";
        EXPECT_TRUE(run.playing("Recordd"));
        run.ticks(16);
        ASSERT_EQ(run.frame("Recordd"), 18);
        EXPECT_EQ(countOf(run.calls(), "micRequest"), 0u) << "the opening asks nothing";
        run.click("record");
        EXPECT_EQ(countOf(run.calls(), "micRequest"), k.requestsPerTap) << "the second tap asks again";
        run.ticks(16);
        EXPECT_EQ(run.seen(), kFresh);
    }
}

TEST(RecorderPanel, WithoutAMicrophoneTheToggleSwitchesItsLooksButNothingIsCapturedOrShown) {
    RecorderRun run;
    run.platform().setMicState(platform::MicState::None);
    run.calls();
    run.open();
    EXPECT_EQ(run.calls(), "") << "no settings without a microphone";
    EXPECT_TRUE(run.visible("Recordd/mic_note"));
    // The second round shows that stopping without a capture leaves the toggle usable.
    for (int stop = 0; stop < 2; ++stop) {
        run.tapRecord();
        // The parentheses around the braced value are needed: without them the macro would split
        // its arguments at the commas.
        EXPECT_EQ(run.seen(), (Seen{true, 2, true, false, 1, false, false, false}));
        run.tapRecord();
        EXPECT_EQ(run.seen(), kFresh) << "no take: the play control stays hidden";
    }
    EXPECT_EQ(run.calls(), "") << "nothing attached or detached";
}

}  // namespace
}  // namespace recorder::testing
