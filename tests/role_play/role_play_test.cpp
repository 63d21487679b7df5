// Role-play through the simulator, with known takes fed as the microphone: the chooser offers
// the shown lesson's speakers by the names the conversation shows; the run narrates the other
// speakers, waits on each of the chosen speaker's lines for a take judged as Say it judges,
// and plays the whole conversation back with each take where its line was; and a way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "practice/names.h"
#include "say_it/spoken_take.h"
#include "simulator.h"

namespace practice {
namespace {

namespace pn = names;

const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

struct RolePlayRun : ::testing::Test {
    std::ostringstream out;
    sim::Simulator sim{coursePackage(), out};
    // What was heard, in order: "sN" for a narrated line (its cue), "take N" for a take of N
    // samples.
    std::vector<std::string> heard;
    std::string seen;  // the label of the track playing when last looked at

    void SetUp() override {
        sim.launch();
        for (int i = 0; i < 400 && stage().root().currentFrame() != 201; ++i) sim.run("tick");
        ASSERT_EQ(stage().root().currentFrame(), 201);
        sim.run("click stopb");
    }
    stage::Stage& stage() { return sim.course().stage(); }
    stage::ClipRef at(std::string_view path) { return stage().at(path); }
    void click(std::string_view path) {
        ASSERT_TRUE(at(path).visible()) << path;
        sim.run("click " + std::string(path));
        observe();
    }
    void show(int sentence) {
        at("txtcon").stopAt(sentence);
        sim.run("click puseb");
    }
    int card() { return at(pn::kRolePlayCardPath).currentFrame(); }
    std::string status() { return at(pn::kRolePlayStatusPath).text(); }
    int shown() { return at("txtcon").currentFrame(); }
    bool narrating() { return at("mysound").isPlaying() || at("mysound2").isPlaying(); }
    std::vector<std::string> parts() {
        std::vector<std::string> names;
        for (int part = 1; part <= pn::kRolePlayParts; ++part)
            if (at(pn::rolePlayPartPath(part)).visible()) names.push_back(at(pn::rolePlayPartLabelPath(part)).text());
        return names;
    }
    // Chooses the part named `name` of the shown lesson.
    void play(const std::string& name) {
        click(pn::kRolePlayOpenerPath);
        ASSERT_EQ(card(), pn::kRolePlayChooser);
        const std::vector<std::string> names = parts();
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        click(pn::rolePlayPartPath(static_cast<int>(found - names.begin()) + 1));
        ASSERT_EQ(card(), pn::kRolePlayRun);
    }
    // Notes a narrated line as its track starts it and a take as it starts, played out to its end.
    void observe() {
        for (const std::string& call : sim.platform().takeCalls()) {
            if (call.find("soundStart") == std::string::npos) continue;
            std::size_t samples = 0;
            while (const auto block = sim.platform().pullOutput()) {
                if (block->frames == 0) break;
                samples += block->frames;
            }
            heard.push_back("take " + std::to_string(samples));
        }
        std::string label;
        for (const char* track : {"mysound", "mysound2"})
            if (at(track).isPlaying()) label = std::string(at(track).currentLabel().value_or(""));
        if (label != seen && label.size() > 1 && label[0] == 's') heard.push_back(label);
        seen = label;
    }
    void tick() {
        sim.run("tick");
        observe();
    }
    // Ticks until the run waits on a line of the learner's (or `most` ticks have passed).
    void untilYourLine(int most = 3000) {
        for (int i = 0; i < most && status() != pn::role::kYourLine; ++i) tick();
    }
    void record(const std::vector<float>& take) {
        click("practice/sayit");
        ASSERT_EQ(at("practice/sayit").currentFrame(), 2) << at("practice/saymessage").text();
        for (std::size_t i = 0; i < take.size(); i += 1024) {
            const std::size_t end = std::min(take.size(), i + 1024);
            sim.platform().deliverMicBlock(
                std::vector<float>(take.begin() + static_cast<long>(i), take.begin() + static_cast<long>(end)));
        }
        click("practice/sayit");
        sim.run("tick 0");
        observe();
    }
};

struct PartsCase {
    int sentence;  // a sentence of the lesson shown
    std::vector<std::string> names;
};

// The chooser names the shown lesson's speakers as their pictures do, in the order they first
// speak; the buttons beyond them are hidden. Nothing moves on while the learner chooses, and
// "Stop role-play" puts the card away.
TEST_F(RolePlayRun, TheChooserOffersTheShownLessonsSpeakersByTheirNames) {
    const PartsCase cases[] = {
        {1, {"Susan", "John"}},
        {240, {"Mum", "Dad", "Ravy", "Dara"}},
        {200, {"Jack", "Sally"}},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        show(c.sentence);
        sim.run("click playb");
        click(pn::kRolePlayOpenerPath);
        EXPECT_EQ(card(), pn::kRolePlayChooser);
        EXPECT_EQ(parts(), c.names);
        EXPECT_EQ(at(pn::kRolePlayTitlePath).text(), pn::role::kChoose);
        sim.run("tick 100");
        EXPECT_FALSE(narrating()) << "the conversation waits while the learner chooses";
        EXPECT_EQ(shown(), c.sentence);
        click(pn::kRolePlayStopPath);
        EXPECT_EQ(card(), pn::kRolePlayCardRest);
    }
}

// Lesson 7 as Dad: the others' lines are narrated in order; at each of Dad's lines the run
// stands on the line and waits, however long, for a take; each take is judged on its own; and
// the playback is the whole lesson again with each take where Dad's line was.
TEST_F(RolePlayRun, ItWaitsOnEachChosenLineJudgesEachTakeAndPlaysTheTakesBackInPlace) {
    show(235);
    play("Dad");
    struct Line {
        int sentence;
        std::vector<float> take;
        const char* verdict;
    };
    std::vector<Line> lines = {
        {236, say_it::withQuietAround(say_it::spokenTake("Good morning, dear. It smells good.", say_it::Voice::Kal16)),
         "Well said!"},
        {239, std::vector<float>(2 * 44100 + 17, 0.0f), "Try again:"},
        {249,
         say_it::withQuietAround(
             say_it::spokenTake("Don't worry. I can drive you to school today.", say_it::Voice::Kal16)),
         "Well said!"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.sentence);
        untilYourLine();
        ASSERT_EQ(status(), pn::role::kYourLine);
        EXPECT_EQ(shown(), line.sentence);
        for (int i = 0; i < 600; ++i) tick();
        EXPECT_EQ(shown(), line.sentence) << "the run waits for the take";
        EXPECT_FALSE(narrating()) << "the learner's line is theirs to say";
        record(line.take);
        EXPECT_EQ(status().rfind(line.verdict, 0), 0u) << status();
        EXPECT_EQ(at("practice/saymessage").text().rfind(line.verdict, 0), 0u);
    }
    for (int i = 0; i < 20000 && status() != pn::role::kDone; ++i) tick();
    ASSERT_EQ(status(), pn::role::kDone);
    // The others' lines, each once in order, and no take nor model of the learner's lines
    // during the run; then the whole lesson with the takes in place.
    std::vector<std::string> expected;
    for (int s = 235; s <= 250; ++s)
        if (s != 236 && s != 239 && s != 249) expected.push_back("s" + std::to_string(s));
    for (int s = 235; s <= 250; ++s) {
        const auto line = std::find_if(lines.begin(), lines.end(), [s](const Line& l) { return l.sentence == s; });
        expected.push_back(line == lines.end() ? "s" + std::to_string(s) : "take " + std::to_string(line->take.size()));
    }
    EXPECT_EQ(heard, expected) << "each take where its line was";
    sim.run("tick 300");
    EXPECT_EQ(status(), pn::role::kDone) << "the run ends on the offer";
    EXPECT_FALSE(narrating());
    EXPECT_TRUE(at(pn::kRolePlayAgainPath).visible()) << "the lines offered again";

    // Said again: the run starts over and waits on Dad's first line.
    heard.clear();
    click(pn::kRolePlayAgainPath);
    untilYourLine();
    EXPECT_EQ(shown(), 236);
    EXPECT_EQ(heard, std::vector<std::string>{"s235"});
}

// A way out at any time: "Stop role-play" while a line waits, or while the playback plays,
// ends the run and leaves the conversation still; so does the learner taking it elsewhere.
TEST_F(RolePlayRun, StopOrTakingTheConversationElsewhereEndsTheRun) {
    show(1);
    play("John");
    untilYourLine();
    ASSERT_EQ(shown(), 2);
    click(pn::kRolePlayStopPath);
    EXPECT_EQ(card(), pn::kRolePlayCardRest);
    sim.run("tick 200");
    EXPECT_EQ(shown(), 2) << "nothing goes on after Stop";

    show(1);
    play("Susan");
    ASSERT_EQ(status(), pn::role::kYourLine);
    sim.run("click nextb");
    EXPECT_EQ(card(), pn::kRolePlayCardRest) << "the learner took the conversation elsewhere";
    record(std::vector<float>(44100, 0.0f));
    EXPECT_EQ(card(), pn::kRolePlayCardRest);
}

}  // namespace
}  // namespace practice
