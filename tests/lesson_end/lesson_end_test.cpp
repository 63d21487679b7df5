// Each lesson's end through the simulator: the card comes when a lesson's last sentence has
// been said, never before, with the lesson's title, goal and new words; its Say it figures
// come from known takes fed as the microphone; the conversation waits on it only with "Stop at
// each lesson's end" on, which is kept with the place; its face passes taps to what lies under.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "content/table_reader.h"
#include "say_it/spoken_take.h"
#include "scratch_name.h"
#include "simulator.h"

namespace lesson_end {
namespace {

namespace fs = std::filesystem;
using say_it::Voice;

const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

constexpr std::string_view kCard = "lessonend";
constexpr std::string_view kSetting = "lessonend/stopatend";

// Lesson by lesson, from the course's tables as the learner reads them.
struct Lesson {
    int first = 0, last = 0;
    std::string title, goal;
    std::vector<std::string> words;
};

std::map<int, Lesson> lessons() {
    std::map<int, Lesson> out;
    const content::TableReader sentences(*coursePackage().table("sentences"));
    for (std::size_t row = 0; row < sentences.rowCount(); ++row) {
        Lesson& lesson = out[*sentences.integer(row, "lesson")];
        const int sentence = *sentences.integer(row, "sentence");
        lesson.first = lesson.first ? std::min(lesson.first, sentence) : sentence;
        lesson.last = std::max(lesson.last, sentence);
    }
    const content::TableReader titles(*coursePackage().table("lessons"));
    for (std::size_t row = 0; row < titles.rowCount(); ++row) {
        Lesson& lesson = out[*titles.integer(row, "lesson")];
        lesson.title = *titles.text(row, "title");
        lesson.goal = *titles.text(row, "heading");
    }
    const content::TableReader words(*coursePackage().table("vocabulary"));
    for (std::size_t row = 0; row < words.rowCount(); ++row)
        out[*words.integer(row, "lesson")].words.push_back(*words.text(row, "word"));
    return out;
}

struct LessonEnd : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ::testing::scratchName("lesson_end");
    std::ostringstream out;
    std::unique_ptr<sim::Simulator> sim;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        start();
    }
    void TearDown() override {
        sim.reset();
        fs::remove_all(folder);
    }
    // A run of the course that keeps its place in the scratch folder, on the main screen, with
    // the shortest pause between sentences.
    void start() {
        sim.reset();
        sim = std::make_unique<sim::Simulator>(coursePackage(), out, folder);
        sim->launch();
        for (int i = 0; i < 400 && stage().root().currentFrame() != 201; ++i) sim->run("tick");
        ASSERT_EQ(stage().root().currentFrame(), 201);
        at("timerr").stopAt("t1");
    }
    stage::Stage& stage() { return sim->course().stage(); }
    stage::ClipRef at(std::string_view path) { return stage().at(path); }
    int shown() { return at("txtcon").currentFrame(); }
    bool cardShown() { return at(kCard).visible(); }
    std::string text(std::string_view child) { return at("lessonend/face/" + std::string(child)).text(); }
    void click(std::string_view path) { sim->run("click " + std::string(path)); }
    // The conversation to `sentence`, whose action starts its narration.
    void show(int sentence) { at("txtcon").stopAt(sentence); }
    // Ticks one at a time until the card shows; the ticks it took, or -1.
    int ticksToCard(int limit = 1500) {
        for (int i = 0; i < limit; ++i) {
            if (cardShown()) return i;
            sim->run("tick");
        }
        return cardShown() ? limit : -1;
    }
    // Says `said` as a take of `sentence` and waits for its verdict.
    void take(int sentence, const char* said) {
        show(sentence);
        click("puseb");
        click("practice/sayit");
        const std::vector<float> samples = say_it::withQuietAround(say_it::spokenTake(said, Voice::Kal16));
        for (std::size_t i = 0; i < samples.size(); i += 1024) {
            const auto from = samples.begin() + static_cast<long>(i);
            const auto count = static_cast<long>(std::min<std::size_t>(1024, samples.size() - i));
            sim->platform().deliverMicBlock(std::vector<float>(from, from + count));
        }
        click("practice/sayit");
        sim->run("tick 0");
    }
};

// Every lesson: nothing while its last sentence is still said or at the sentence before it;
// the card when the last one's narration has ended, with what that lesson taught.
TEST_F(LessonEnd, TheCardComesWhenEachLessonsLastSentenceHasBeenSaidWithWhatItTaught) {
    const std::map<int, Lesson> all = lessons();
    ASSERT_EQ(all.size(), 10u);
    for (const auto& [number, lesson] : all) {
        SCOPED_TRACE("lesson " + std::to_string(number));
        show(lesson.last - 1);
        sim->run("tick 3");
        const int stillSaying = at(number <= 5 ? "mysound" : "mysound2").currentFrame();
        EXPECT_FALSE(cardShown()) << "the last sentence but one has its narration running";
        // Runs on by itself into the last sentence after the short pause.
        const int ticks = ticksToCard();
        ASSERT_GT(ticks, 0);
        EXPECT_EQ(shown(), lesson.last) << "the card came at another sentence";
        EXPECT_FALSE(at(number <= 5 ? "mysound" : "mysound2").isPlaying()) << "before the narration had ended";
        EXPECT_NE(at(number <= 5 ? "mysound" : "mysound2").currentFrame(), stillSaying);
        EXPECT_EQ(text("title"), lesson.title);
        EXPECT_EQ(text("goal"), lesson.goal);
        const std::string words = text("words");
        EXPECT_EQ(words.rfind("New words: " + lesson.words.at(0) + ", " + lesson.words.at(1), 0), 0u) << words;
        EXPECT_EQ(text("figures"), "Say it: no sentence of this lesson tried yet.");
        EXPECT_FALSE(at("lessonend/practise").visible()) << "nothing to practise";
        EXPECT_TRUE(at("lessonend/face/nopractise").visible()) << "its place says so rather than stand blank";
        // Gone after its few seconds, the conversation on in the next lesson.
        sim->run("tick 130");
        EXPECT_FALSE(cardShown());
    }
}

// The figures of the lesson's own takes, their latest verdict for each sentence: a take of
// another lesson's sentence does not count, a sentence tried twice counts once.
TEST_F(LessonEnd, TheSayItFiguresAndTheSentencesToPractiseComeFromTheLessonsTakes) {
    take(1, "Hello! My name is Susan.");
    ASSERT_EQ(at("practice/saymessage").text().rfind("Well said!", 0), 0u) << at("practice/saymessage").text();
    take(4, "Hello! My name is Susan.");  // not the sentence shown: Try again
    take(5, "Where are you from?");       // Try again, then right
    take(5, "I'm from Canada.");
    take(44, "Hello! My name is Susan.");  // lesson 2
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    EXPECT_EQ(text("figures"), "Say it: 3 sentences tried, 2 \"Well said!\" (67%)");
    EXPECT_EQ(text("again"), "Practise again:\n\u2022 Where are you from?");
    ASSERT_TRUE(at("lessonend/practise").visible());
    EXPECT_FALSE(at("lessonend/face/nopractise").visible()) << "under the button";
    click("lessonend/practise");
    EXPECT_EQ(shown(), 4) << "the first sentence to practise";
    EXPECT_FALSE(cardShown());
    EXPECT_TRUE(at("mysound").isPlaying()) << "its narration starts, as a lesson choice's does";
}

// The figures outlast the run: after a restart the card counts the same takes (kept with the
// review items), and "Practise these" still goes to the first sentence to practise.
TEST_F(LessonEnd, TheSayItFiguresAreTheSameAfterARestart) {
    take(1, "Hello! My name is Susan.");
    take(5, "Where are you from?");  // not the sentence shown: Try again
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    const std::string figures = text("figures");
    const std::string again = text("again");
    EXPECT_EQ(figures, "Say it: 2 sentences tried, 1 \"Well said!\" (50%)");
    EXPECT_EQ(again, "Practise again:\n\u2022 I'm from Canada.");
    start();
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    EXPECT_EQ(text("figures"), figures) << "after the restart";
    EXPECT_EQ(text("again"), again);
    ASSERT_TRUE(at("lessonend/practise").visible());
    click("lessonend/practise");
    EXPECT_EQ(shown(), 5);

    // A take in the new run counts by its own verdict over the kept one.
    take(5, "I'm from Canada.");
    start();
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    EXPECT_EQ(text("figures"), "Say it: 2 sentences tried, 2 \"Well said!\" (100%)");
    EXPECT_FALSE(at("lessonend/practise").visible());
}

// Off (as a fresh course starts), the conversation goes on past the card; turned on at the
// card, it waits there, at this lesson's end and the next, until the learner moves it.
TEST_F(LessonEnd, TheConversationWaitsOnTheCardOnlyWithTheSettingOn) {
    EXPECT_EQ(at(kSetting).currentFrame(), 1) << "off by default";
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    sim->run("tick 60");
    EXPECT_EQ(shown(), 44) << "off: the conversation goes on after the pause";
    EXPECT_TRUE(cardShown()) << "the card shows its few seconds";
    sim->run("tick 130");
    EXPECT_FALSE(cardShown());

    show(101);
    ASSERT_GT(ticksToCard(), 0);
    click(kSetting);
    EXPECT_EQ(at(kSetting).currentFrame(), 2);
    sim->run("tick 600");
    EXPECT_EQ(shown(), 101) << "on: the conversation waits on the card";
    EXPECT_TRUE(cardShown());
    EXPECT_FALSE(at("timerr/delaytime").isPlaying());
    click("lessonend/nextlesson");
    EXPECT_EQ(shown(), 102);
    EXPECT_FALSE(cardShown());

    show(151);
    ASSERT_GT(ticksToCard(), 0);
    sim->run("tick 600");
    EXPECT_EQ(shown(), 151) << "the next lesson's end waits too";
    click("nextb");
    EXPECT_EQ(shown(), 152);
    EXPECT_FALSE(cardShown()) << "the learner moved the conversation on: the card has had its say";

    // After the last lesson the next is the first, as the conversation runs on.
    show(302);
    ASSERT_GT(ticksToCard(), 0);
    click("lessonend/nextlesson");
    EXPECT_EQ(shown(), 1);
}

// The setting is kept with the place: on after a restart, and written only once turned on.
TEST_F(LessonEnd, TheSettingIsKeptAcrossARestart) {
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    std::ifstream before(folder / "place.txt");
    const std::string fresh((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fresh.find("lesson-end"), std::string::npos) << fresh;
    click(kSetting);
    start();
    EXPECT_EQ(at(kSetting).currentFrame(), 2) << "on after the restart";
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    sim->run("tick 400");
    EXPECT_EQ(shown(), 43) << "and the conversation waits on the card";
    click(kSetting);
    start();
    EXPECT_EQ(at(kSetting).currentFrame(), 1) << "turned off, off after the restart";
}

// The card's face takes no taps: a tap on it reaches the lesson menu under it; its buttons
// take theirs.
TEST_F(LessonEnd, TheCardsFacePassesTapsToWhatLiesUnderIt) {
    show(43);
    ASSERT_GT(ticksToCard(), 0);
    click(kSetting);  // so that it stays
    sim->run("tap 578 158");  // lesson 3's item of the menu, under the card's title
    EXPECT_EQ(shown(), 102);
    show(101);
    ASSERT_GT(ticksToCard(), 0);
    sim->run("tap 146 248");  // "Next lesson", over the speaker
    EXPECT_EQ(shown(), 102);
    EXPECT_FALSE(cardShown());
}

}  // namespace
}  // namespace lesson_end
