// Say it through the simulator: known takes fed as the microphone, the take judged off the
// logic thread and handed back at the next tick, the model sentence and the take played one
// after the other, and what happens without a microphone or without leave to use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

#include "content/load_package.h"
#include "say_it/spoken_take.h"
#include "simulator.h"

namespace say_it {
namespace {

const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

constexpr std::string_view kControl = "practice/sayit";
constexpr std::string_view kMessage = "practice/saymessage";
constexpr std::string_view kSentence = "txtcon/sentence";

struct SayIt : ::testing::Test {
    std::ostringstream out;
    sim::Simulator sim{coursePackage(), out};

    void SetUp() override {
        sim.launch();
        for (int i = 0; i < 400 && stage().root().currentFrame() != 201; ++i) sim.run("tick");
        ASSERT_EQ(stage().root().currentFrame(), 201);
    }
    stage::Stage& stage() { return sim.course().stage(); }
    stage::ClipRef at(std::string_view path) { return stage().at(path); }
    std::string message() { return at(kMessage).text(); }
    std::string calls() {
        std::string joined;
        for (const std::string& call : sim.platform().takeCalls()) joined += call + " ";
        return joined;
    }
    void show(int sentence) {
        at("txtcon").stopAt(sentence);
        sim.run("click puseb");
    }
    void tapSayIt() { sim.run(std::string("click ") + std::string(kControl)); }
    // Taps Say it and gives it `take` in blocks, as a device gives them.
    void speak(const std::vector<float>& take) {
        tapSayIt();
        ASSERT_EQ(at(kControl).currentFrame(), 2) << message();
        for (std::size_t i = 0; i < take.size(); i += 1024) {
            const std::size_t end = std::min(take.size(), i + 1024);
            sim.platform().deliverMicBlock(
                std::vector<float>(take.begin() + static_cast<long>(i), take.begin() + static_cast<long>(end)));
        }
    }
    // The same, then Stop.
    void record(const std::vector<float>& take) {
        speak(take);
        tapSayIt();
    }
    // The words of the shown sentence marked heard and missed, as text.
    std::pair<std::vector<std::string>, std::vector<std::string>> marked() { return markedIn(stage()); }
    static std::pair<std::vector<std::string>, std::vector<std::string>> markedIn(stage::Stage& stage) {
        std::vector<std::string> heard, missed;
        const stage::ClipRef text = stage.at(kSentence);
        for (const stage::WordMark& mark : text.wordMarks())
            (mark.kind == stage::WordMarkKind::Heard ? heard : missed)
                .push_back(text.text().substr(mark.span.begin, mark.span.end - mark.span.begin));
        return {heard, missed};
    }
};

struct TakeCase {
    int sentence;
    const char* said;  // nullptr: silence
    Voice voice;       // not the speaker's own
    const char* verdict;
    std::size_t scored;  // the sentence's words
};

// The model sentence read by another voice is heard; silence and another sentence are not.
// Words the dictionary lacks (Ravy, maths, café as written) are listened for and scored, from
// the course's pronunciations.
TEST_F(SayIt, KnownTakesAreJudgedAgainstTheShownSentence) {
    const TakeCase cases[] = {
        {1, "Hello! My name is Susan.", Voice::Kal16, "Well said!", 5},
        {5, "I'm from Canada.", Voice::Kal16, "Well said!", 3},
        {4, "Where are you from?", Voice::Awb, "Well said!", 4},
        {243, "Ravy, please pass the bread to your father.", Voice::Kal16, "Well said!", 8},
        {255, "Ravy is very good at maths.", Voice::Awb, "Well said!", 6},
        {167, "At the café next to the library.", Voice::Kal16, "Well said!", 7},
        {1, nullptr, Voice::Kal16, "Try again:", 5},
        {1, "Where are you from?", Voice::Kal16, "Try again:", 5},
        {4, "Hello! My name is Susan.", Voice::Awb, "Try again:", 4},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sentence) + ": " + (c.said ? c.said : "silence"));
        show(c.sentence);
        record(withQuietAround(c.said ? spokenTake(c.said, c.voice) : std::vector<float>(44100, 0.0f)));
        EXPECT_EQ(message(), "Listening to your take...") << "judged off the logic thread, not yet handed back";
        EXPECT_TRUE(marked().first.empty() && marked().second.empty());
        sim.run("tick 0");
        EXPECT_EQ(message().rfind(c.verdict, 0), 0u) << message();
        const auto [heard, missed] = marked();
        EXPECT_EQ(heard.size() + missed.size(), c.scored);
        EXPECT_NE(message().find(std::to_string(heard.size()) + " of " + std::to_string(c.scored) + " words heard."),
                  std::string::npos)
            << "the score counts the words marked heard: " << message();
        if (!c.said) {
            EXPECT_TRUE(heard.empty()) << "silence hears no word";
        }
    }
}

// A take is judged on what it holds alone: the recogniser kept from take to take, and handed on
// to the next course of the process, carries nothing from the takes it heard before.
TEST_F(SayIt, ATakeIsJudgedTheSameFirstOrAfterOtherTakesInOneCourseOrTheNext) {
    // Shows `sentence` in `course`, records `take` and returns the verdict and the words marked.
    const auto judged = [](sim::Simulator& course, int sentence, const std::vector<float>& take) {
        course.course().stage().at("txtcon").stopAt(sentence);
        course.run("click puseb");
        course.run(std::string("click ") + std::string(kControl));
        for (std::size_t i = 0; i < take.size(); i += 1024) {
            const auto end = take.begin() + static_cast<long>(std::min(take.size(), i + 1024));
            course.platform().deliverMicBlock(std::vector<float>(take.begin() + static_cast<long>(i), end));
        }
        course.run(std::string("click ") + std::string(kControl));
        course.run("tick 0");
        return std::make_pair(course.course().stage().at(kMessage).text(), markedIn(course.course().stage()));
    };
    const auto otherTakes = [&](sim::Simulator& course) {
        for (const auto& [sentence, said, voice] : {std::tuple{4, "Where are you from?", Voice::Awb},
                                                     std::tuple{5, "I'm from Canada.", Voice::Kal16},
                                                     std::tuple{243, "Ravy, please pass the bread.", Voice::Kal16},
                                                     std::tuple{1, "Where are you from?", Voice::Kal16}})
            judged(course, sentence, withQuietAround(spokenTake(said, voice)));
    };
    const std::vector<float> take = withQuietAround(spokenTake("Hello! My name is Susan.", Voice::Kal16));
    const auto first = judged(sim, 1, take);
    EXPECT_EQ(first.first, "Well said! 5 of 5 words heard.");
    otherTakes(sim);
    EXPECT_EQ(judged(sim, 1, take), first) << "after other takes of the same course";

    std::ostringstream ignored;
    const auto launched = [&] {
        auto course = std::make_unique<sim::Simulator>(coursePackage(), ignored);
        course->launch();
        for (int i = 0; i < 400 && course->course().stage().root().currentFrame() != 201; ++i) course->run("tick");
        return course;
    };
    auto earlier = launched();
    otherTakes(*earlier);
    earlier.reset();  // its recogniser is kept for the next course
    auto next = launched();
    EXPECT_EQ(judged(*next, 1, take), first) << "in the next course, which takes the kept recogniser";
}

// After Stop the speaker says the sentence from its cue; where it ends the track stops short
// of its stop point (no pause runs out and moves on) and the take plays, sample for sample.
TEST_F(SayIt, TheModelSentenceThenTheTakePlayAndTheConversationWaits) {
    show(3);
    std::vector<float> take(3 * 44100);
    for (std::size_t i = 0; i < take.size(); ++i) take[i] = 0.25f + static_cast<float>(i % 97) / 1000.0f;
    record(take);
    const stage::ClipRef track = at("mysound");
    EXPECT_TRUE(track.isPlaying());
    EXPECT_EQ(track.currentLabel().value_or(""), "s3");
    calls();
    sim.run("tick 0");
    for (int i = 0; i < 2000 && track.isPlaying(); ++i) sim.run("tick");
    EXPECT_FALSE(track.isPlaying());
    EXPECT_NE(calls().find("soundStart"), std::string::npos) << "the take starts where the sentence ends";
    std::size_t played = 0;
    while (const auto block = sim.platform().pullOutput()) {
        if (block->frames == 0) break;
        if (played == 0) {
            EXPECT_FLOAT_EQ(*block->firstLeft, take[0]);
        }
        played += block->frames;
    }
    EXPECT_EQ(played, take.size());
    sim.run("tick 240");
    EXPECT_EQ(at("txtcon").currentFrame(), 3) << "the conversation waits on the judged sentence";
    EXPECT_FALSE(at("timerr/delaytime").isPlaying());
    EXPECT_EQ(message().rfind("Try again:", 0), 0u) << "the verdict stays while its sentence is shown";
    sim.run("click nextb");
    EXPECT_EQ(message(), "") << "another sentence is shown: the verdict goes";
}

struct DeviceCase {
    const char* mic;
    const char* message;
    bool asked;  // the device is asked for leave
};

// Without a microphone, or without leave to use it, the message line says so, and nothing else
// changes: no capture, no recogniser read, the narration plays on.
TEST_F(SayIt, WithoutAMicrophoneOrLeaveTheControlSaysSoAndNothingElseChanges) {
    const DeviceCase cases[] = {
        {"none", "No microphone found.", false},
        {"denied", "The course may not use the microphone.", true},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.mic);
        sim.run(std::string("mic ") + c.mic);
        sim.run("click playb");
        const int frame = at("mysound").currentFrame();
        calls();
        tapSayIt();
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(at(kControl).currentFrame(), 1);
        EXPECT_EQ(calls(), c.asked ? "{\"call\":\"micRequest\"} " : "");
        sim.run("tick");
        EXPECT_TRUE(at("mysound").isPlaying());
        EXPECT_EQ(at("mysound").currentFrame(), frame + 1);
    }
}

// A course started and used without Say it hands nothing off the logic thread: the recogniser
// is never read, and the message line stays empty.
TEST_F(SayIt, UnusedItLoadsNothing) {
    sim.run("click playb");
    sim.run("tick 100");
    sim.run("click nextb");
    EXPECT_EQ(calls().find("background"), std::string::npos);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(at(kControl).currentFrame(), 1);
}

// A control that sounds or moves the conversation while a take is being recorded drops the
// take: the microphone is let go and no judgement comes.
TEST_F(SayIt, SoundingOrMovingTheConversationWhileRecordingDropsTheTake) {
    for (const char* control : {"nextb", "playb", "lessonmenu/lesson2", "record", "txtcon/sentence"}) {
        SCOPED_TRACE(control);
        show(2);
        sim.run("tick 30");
        speak(std::vector<float>(4096, 0.1f));
        calls();
        sim.run(std::string("click ") + control);
        EXPECT_NE(calls().find("micDetach"), std::string::npos);
        EXPECT_EQ(at(kControl).currentFrame(), 1);
        EXPECT_EQ(message(), "");
        sim.run("tick 0");
        EXPECT_EQ(message(), "") << "no judgement of a dropped take";
        EXPECT_FALSE(sim.platform().deliverMicBlock(std::vector<float>(16, 0.1f)));
        if (std::string_view(control) == "record") {
            sim.run("tick 20");
            sim.run("click Recordd/exitt2");
            sim.run("tick 40");
        }
    }
}

// While a panel is out the control lies under it: a tap that reaches it anyway (here by its
// path) does nothing, and the recorder recording in the panel keeps the microphone.
TEST_F(SayIt, UnderAnOpenPanelATapDoesNothing) {
    sim.run("click record");
    sim.run("tick 20");
    ASSERT_EQ(at("Recordd").currentFrame(), 18);
    sim.run("click Recordd/rec_btn");
    calls();
    tapSayIt();
    EXPECT_EQ(at(kControl).currentFrame(), 1);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(calls(), "") << "the microphone stays the recorder's";
    sim.run("micblock 100 0.25");
    sim.run("click Recordd/rec_btn");
    sim.run("click Recordd/play_btn");
    sim.run("output");
    EXPECT_NE(out.str().find("\"frames\":100,\"first\":0.25"), std::string::npos) << out.str();
}

// Leaving the foreground mid-take ends the take: it is judged, not lost, and nothing plays
// while the learner is away.
TEST_F(SayIt, LeavingTheForegroundEndsTheTakeAndItIsJudged) {
    show(1);
    speak(withQuietAround(spokenTake("Hello! My name is Susan.", Voice::Kal16)));
    calls();
    sim.run("deactivate");
    EXPECT_NE(calls().find("micDetach"), std::string::npos);
    EXPECT_EQ(at(kControl).currentFrame(), 1);
    EXPECT_FALSE(at("mysound").isPlaying());
    sim.run("tick 0");
    EXPECT_EQ(message(), "Well said! 5 of 5 words heard.");
    sim.run("tick 100");
    EXPECT_EQ(calls().find("soundStart"), std::string::npos);
}

// A take left running stops by itself at 20 seconds, keeping what it holds, and is judged.
TEST_F(SayIt, ATakeLeftRunningStopsByItselfAndIsJudged) {
    show(4);
    speak(std::vector<float>(20 * 44100 - 100, 0.0f));
    EXPECT_EQ(at(kControl).currentFrame(), 2) << "still recording just short of 20 s";
    sim.platform().deliverMicBlock(std::vector<float>(1024, 0.0f));
    EXPECT_EQ(at(kControl).currentFrame(), 1);
    EXPECT_EQ(message(), "Listening to your take...");
    EXPECT_TRUE(at("mysound").isPlaying()) << "the speaker says the sentence, as after Stop";
    sim.run("tick 0");
    EXPECT_EQ(message(), "Try again: 0 of 4 words heard.");
    std::size_t played = 0;
    for (int i = 0; i < 2000 && at("mysound").isPlaying(); ++i) sim.run("tick");
    while (const auto block = sim.platform().pullOutput()) {
        if (block->frames == 0) break;
        played += block->frames;
    }
    EXPECT_EQ(played, 20u * 44100) << "the take holds 20 s exactly";
}

// The microphone unplugged mid-take: the message says so, the control is ready again.
TEST_F(SayIt, AMicrophoneLostMidTakeIsSaid) {
    show(2);
    tapSayIt();
    sim.run("miclost");
    EXPECT_EQ(message(), "No microphone found.");
    EXPECT_EQ(at(kControl).currentFrame(), 1);
    tapSayIt();
    EXPECT_EQ(message(), "No microphone found.");
    EXPECT_EQ(at(kControl).currentFrame(), 1);
}

}  // namespace
}  // namespace say_it
