// The open panel's states and every transition between them: the toggles' visibility, looks
// and messages, and whether the microphone and the output run.
#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

// Checks the open panel as a table of states and events. reach() walks a new RecorderRun from the
// opening to a state, happen() applies one event, and seen() reads toggles, looks, messages and
// devices into one value to compare with the expected one. Each case has a run of its own, so none
// depends on another. The last test follows the samples instead, to show which take plays after a
// second recording.
enum class From { Fresh, RecordingFirstTake, HoldingATake, RecordingNewTake, Playing, RecordingAndPlaying };
// PlaybackEnds is no tap: the output asks until the take runs out.
enum class Event { TapRecord, TapPlay, PlaybackEnds };

const char* nameOf(From from) {
    switch (from) {
        case From::Fresh: return "fresh";
        case From::RecordingFirstTake: return "recording the first take";
        case From::HoldingATake: return "holding a take";
        case From::RecordingNewTake: return "recording a new take";
        case From::Playing: return "playing";
        case From::RecordingAndPlaying: return "recording and playing";
    }
    // Reached only by a value that names no enumerator.
    return "?";
}

const char* nameOf(Event event) {
    switch (event) {
        case Event::TapRecord: return "tap on rec_btn";
        case Event::TapPlay: return "tap on play_btn";
        case Event::PlaybackEnds: return "completion notice";
    }
    return "?";
}

// Reaches `from` the way a learner does, from an opening; a take is 3000 samples.
void reach(RecorderRun& run, From from) {
    run.open();
    // The states lie along one path of taps, so each return leaves the run at the state asked for,
    // and the order of the steps matters.
    if (from == From::Fresh) return;
    run.tapRecord();
    if (from == From::RecordingFirstTake) return;
    // A failed ASSERT_ leaves just this function, and it needs one that returns void.
    ASSERT_TRUE(run.say(ramp(3000, 1)));
    run.tapRecord();
    if (from == From::HoldingATake) return;
    if (from == From::Playing) return run.tapPlay();
    run.tapRecord();
    if (from == From::RecordingAndPlaying) run.tapPlay();
}

void happen(RecorderRun& run, Event event) {
    switch (event) {
        case Event::TapRecord: return run.tapRecord();
        case Event::TapPlay: return run.tapPlay();
        // At 3000 samples the take is shorter than one request of 8192, so the first pull already
        // completes the playback.
        case Event::PlaybackEnds: run.playToEnd(); return;
    }
}

TEST(RecorderStates, EachStateShowsItsTogglesAndRunsItsDevices) {
    struct Case {
        From state;
        Seen seen;
    };
    const Case cases[] = {
        {From::Fresh, kFresh},
        {From::RecordingFirstTake, kRecordingFirstTake},
        {From::HoldingATake, kHoldingATake},
        {From::RecordingNewTake, kRecordingNewTake},
        {From::Playing, kPlaying},
        {From::RecordingAndPlaying, kRecordingAndPlaying},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(nameOf(k.state));
        RecorderRun run;
        reach(run, k.state);
        EXPECT_EQ(run.seen(), k.seen);
    }
}

TEST(RecorderStates, EveryTransitionLeadsToItsState) {
    struct Case {
        From from;
        Event event;
        Seen to;
    };
    // Of the 18 pairs of state and event, the 8 left out cannot come from the panel: a tap needs
    // its toggle shown, and a playback can end only while one runs. Record is hidden during a
    // playback, play until a first take is held.
    const Case cases[] = {
        {From::Fresh, Event::TapRecord, kRecordingFirstTake},
        {From::RecordingFirstTake, Event::TapRecord, kHoldingATake},
        {From::HoldingATake, Event::TapRecord, kRecordingNewTake},
        {From::RecordingNewTake, Event::TapRecord, kHoldingATake},
        {From::HoldingATake, Event::TapPlay, kPlaying},
        {From::Playing, Event::TapPlay, kHoldingATake},
        {From::Playing, Event::PlaybackEnds, kHoldingATake},
        {From::RecordingNewTake, Event::TapPlay, kRecordingAndPlaying},
        {From::RecordingAndPlaying, Event::TapPlay, kRecordingNewTake},
        {From::RecordingAndPlaying, Event::PlaybackEnds, kRecordingNewTake},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(nameOf(k.from)) + ", " + nameOf(k.event));
        RecorderRun run;
        reach(run, k.from);
        happen(run, k.event);
        EXPECT_EQ(run.seen(), k.to);
        EXPECT_EQ(run.frame("Recordd"), 18) << "the panel stays open";
    }
}

// Where each take lands: the take a stop moves in plays from its start, whatever was played.
TEST(RecorderStates, ANewTakeReplacesTheOldOneAndPlaysFromItsStart) {
    struct Case {
        const char* what;
        std::size_t playedOfOld;  // requests answered from the old take before the new recording
    };
    for (const Case k : {Case{"old take never played", 0}, Case{"old take partly played", 1}}) {
        SCOPED_TRACE(k.what);
        RecorderRun run;
        run.open();
        run.record(ramp(20000, 0));
        if (k.playedOfOld > 0) {
            run.tapPlay();
            for (std::size_t i = 0; i < k.playedOfOld; ++i) ASSERT_TRUE(run.pull());
            // Pausing brings the record toggle back, which the next recording taps.
            run.tapPlay();
        }
        // After the partly played case the feed stands at 8192, past the end of a take of 3000; a
        // position kept from the old take would find nothing to play.
        run.record(ramp(3000, 500000));
        run.tapPlay();
        const auto played = run.playToEnd();
        EXPECT_EQ(played.frames, 3000u);
        EXPECT_EQ(played.first, 500000.0f);
        EXPECT_EQ(played.last, 502999.0f);
    }
}

}  // namespace
}  // namespace recorder::testing
