// Follow the words: the word being spoken is marked in the sentence shown, from the word
// times narrate keeps; a sentence without them is shown as before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_name.h"
#include "course/course_run.h"
#include "input/input_router.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

const content::Package& narratedPackage() {
    static const content::Package package =
        content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = COURSE_NARRATION_DIR});
    return package;
}

// The part of the shown sentence's text that is marked, or "" for none.
std::string markedWord(CourseRun& run) {
    const stage::ClipRef text = run.at("txtcon/sentence");
    const stage::TextSpan span = text.highlight();
    if (span.empty()) return "";
    return text.text().substr(span.begin, span.end - span.begin);
}

// The words marked while `track` narrates, in the order they were marked, up to its stop.
std::vector<std::string> wordsMarked(CourseRun& run, std::string_view track) {
    std::vector<std::string> seen;
    for (int i = 0; i < 2000 && run.playing(track); ++i) {
        const std::string word = markedWord(run);
        if (!word.empty() && (seen.empty() || seen.back() != word)) seen.push_back(word);
        run.ticks(1);
    }
    return seen;
}

using Words = std::vector<std::string>;

TEST(FollowWords, EachWordIsMarkedInTurnWhileItsSentenceIsNarrated) {
    CourseRun run(narratedPackage());
    run.toMainScreen();
    ASSERT_EQ(run.at("txtcon/sentence").text(), "Hello! My name is Susan.");
    EXPECT_EQ(wordsMarked(run, "mysound"), (Words{"Hello", "My", "name", "is", "Susan"}));
    // Once the sentence is said, nothing stays marked.
    EXPECT_EQ(markedWord(run), "");

    // Reached by a step, a lesson choice or in the second half, alike.
    run.click("nextb");
    EXPECT_EQ(wordsMarked(run, "mysound"), (Words{"Hi", "I'm", "John", "Nice", "to", "meet", "you"}));
    run.click("lessonmenu/lesson6");
    const std::string first = run.at("txtcon/sentence").text();
    const Words marked = wordsMarked(run, "mysound2");
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(first.find(marked.front()), 0u) << first;
}

TEST(FollowWords, WhateverHaltsTheNarrationTakesTheMarkAwayAndPlayBringsItBack) {
    for (const char* halter : {"puseb", "stopb", "vocabulary", "a1", "quizee", "record"}) {
        SCOPED_TRACE(halter);
        CourseRun run(narratedPackage());
        run.toMainScreen();
        run.ticks(30);
        ASSERT_FALSE(markedWord(run).empty());
        run.click(halter);
        EXPECT_EQ(markedWord(run), "");
        run.ticks(50);
        EXPECT_EQ(markedWord(run), "");
    }
    CourseRun run(narratedPackage());
    run.toMainScreen();
    run.ticks(30);
    run.course().keyDown("space");
    EXPECT_EQ(markedWord(run), "");
    run.click("playb");
    EXPECT_EQ(wordsMarked(run, "mysound").back(), "Susan");
}

TEST(FollowWords, ATrackStillNarratingTheSentenceLeftMarksNothingInTheSentenceShown) {
    // A step from sentence 190 to 191 leaves the first half's track narrating 190 while 191 is
    // shown; 191 must be marked exactly as when nothing else narrates.
    CourseRun stepped(narratedPackage());
    CourseRun chosen(narratedPackage());
    stepped.toMainScreen();
    chosen.toMainScreen();
    stepped.click("lessonmenu/lesson5");
    stepped.at("txtcon").stopAt(190);
    stepped.ticks(3);
    stepped.click("nextb");
    chosen.click("lessonmenu/lesson6");
    ASSERT_TRUE(stepped.playing("mysound"));
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(markedWord(stepped), markedWord(chosen));
        stepped.ticks(1);
        chosen.ticks(1);
    }
}

std::size_t indexOf(CourseRun& run, const std::string& word) {
    return run.at("txtcon/sentence").text().find(word);
}

TEST(SayAWord, ATapOnAWordSaysThatWordAloneAndTheConversationWaits) {
    CourseRun run(narratedPackage());
    run.toMainScreen();
    run.ticks(10);
    stage::ClipRef text = run.at("txtcon/sentence");
    ASSERT_TRUE(run.stage().click(text, indexOf(run, "name") + 2));
    EXPECT_EQ(markedWord(run), "name");
    EXPECT_TRUE(run.playing("mysound"));
    EXPECT_FALSE(run.playing("timerr/delaytime"));
    const int from = run.frame("mysound");
    // The word lasts about a third of a second, and the track stops where it ends.
    int ticks = 0;
    while (run.playing("mysound") && ticks < 100) {
        run.ticks(1);
        ++ticks;
    }
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 14);
    EXPECT_LT(run.frame("mysound"), 95);
    EXPECT_EQ(run.frame("mysound"), from + ticks);
    EXPECT_EQ(markedWord(run), "");
    run.ticks(200);
    EXPECT_EQ(run.frame("txtcon"), 1) << "the conversation waits, as after a pause";
    EXPECT_FALSE(run.playing("mysound"));

    // The same word again is said again, from its start.
    run.stage().click(text, indexOf(run, "name"));
    EXPECT_EQ(run.frame("mysound"), from);
    EXPECT_TRUE(run.playing("mysound"));
}

TEST(SayAWord, ATapBesideTheWordsOrWithoutAPlaceChangesNothing) {
    CourseRun run(narratedPackage());
    run.toMainScreen();
    run.ticks(10);
    stage::ClipRef text = run.at("txtcon/sentence");
    const int at = run.frame("mysound");
    run.stage().click(text, indexOf(run, "!"));   // punctuation
    run.stage().click(text, indexOf(run, " is"));  // the blank before a word
    run.stage().click(text, std::size_t{5000});
    run.stage().click(text);
    EXPECT_TRUE(run.playing("mysound"));
    EXPECT_EQ(run.frame("mysound"), at);
    // A course without word times leaves the sentence's text alone.
    CourseRun plain;
    plain.toMainScreen();
    plain.stage().click(plain.at("txtcon/sentence"), std::size_t{8});
    EXPECT_TRUE(plain.playing("mysound"));
}

TEST(SayAWord, AFingerOnTheDrawnWordFindsIt) {
    CourseRun run(narratedPackage());
    run.toMainScreen();
    input::InputRouter router(run.stage());
    // The sentence is drawn centred in its box (x 248-1248, y 416-500), "name" just right of
    // the middle; a finger on each of its letters says it.
    int said = 0;
    for (double x = 650; x < 900; x += 4) {
        router.tap(x, 440);
        said += markedWord(run) == "name" && run.playing("mysound");
    }
    EXPECT_GE(said, 10);
    EXPECT_LE(said, 30);
}

// A narration folder of the test's own, with one sentence's word times.
struct OwnNarration : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ::testing::scratchName("follow_words");
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "mysound");
    }
    void TearDown() override { fs::remove_all(folder); }
    void words(const std::string& segment, const std::string& text) {
        std::ofstream(folder / "mysound" / (segment + ".words")) << text;
    }
    content::Package load() {
        return content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = folder});
    }
};

TEST_F(OwnNarration, WordsAreMarkedOnTheFramesTheirTimesGive) {
    // Sentence 1's narration starts on its cue frame, 5; at 24 frames a second a word from
    // 0.5 s to 1 s is marked from frame 17 up to frame 29.
    words("s1", "word\tstart\tend\nhello\t0\t0.25\nname\t0.5\t1\n");
    const content::Package package = load();
    CourseRun run(package);
    run.toMainScreen();
    ASSERT_EQ(run.frame("mysound"), 5);
    EXPECT_EQ(markedWord(run), "Hello");
    std::string at[40];
    for (int frame = 5; frame < 40; ++frame) {
        at[frame] = markedWord(run);
        run.ticks(1);
    }
    for (int frame = 5; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(at[frame], frame < 11 ? "Hello" : frame < 17 ? "" : frame < 29 ? "name" : "");
    }
}

TEST_F(OwnNarration, ADamagedOrMissingWordFileLeavesTheSentenceUnmarked) {
    words("s1", "word\tstart\tend\nhello\t0\tsoon\n");  // damaged; s2 has none at all
    const content::Package package = load();
    CourseRun run(package);
    run.toMainScreen();
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(markedWord(run), "");
        run.ticks(1);
    }
    EXPECT_GT(run.frame("txtcon"), 1);  // the course went on as ever
}

}  // namespace
}  // namespace course::testing
