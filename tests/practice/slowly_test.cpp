// Slowly: a tap says the shown sentence again from the slow set narrate built (the clip
// `slow_sentences`), its words marked at the slow word times, while the conversation waits on
// the sentence, during and after; a second tap, or whatever moves on or takes the conversation
// over, stops it. The slow set itself is held to about 0.7 of the conversation's pace with
// every written word still marked.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "audio/narration_index.h"
#include "course/course_run.h"
#include "practice/names.h"
#include "practice/word_spans.h"
#include "practice/word_times.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;
namespace pn = practice::names;

const content::Package& narratedPackage() {
    static const content::Package package =
        content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = COURSE_NARRATION_DIR});
    return package;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<practice::SpokenWord> wordTimes(const std::string& folder, int sentence) {
    const fs::path file = fs::path(COURSE_NARRATION_DIR) / folder / ("s" + std::to_string(sentence) + ".words");
    const auto words = practice::readWordTimes(contentOf(file));
    return words ? *words : std::vector<practice::SpokenWord>{};
}

std::string normalTrack(int sentence) { return sentence <= 190 ? "mysound" : "mysound2"; }

// The written words of a text, as the marks span them.
std::vector<std::string> writtenWords(const std::string& text) {
    std::vector<std::string> words;
    for (const stage::TextSpan& span : practice::textWords(text))
        words.push_back(text.substr(span.begin, span.end - span.begin));
    return words;
}

std::string markedWord(CourseRun& run) {
    const stage::ClipRef text = run.at("txtcon/sentence");
    const stage::TextSpan span = text.highlight();
    return span.empty() ? "" : text.text().substr(span.begin, span.end - span.begin);
}

// Whether the slow set sounds on this tick.
bool slowSounds(CourseRun& run) {
    std::vector<stage::SoundingClip> sounding;
    run.stage().soundingClips(sounding);
    for (const stage::SoundingClip& clip : sounding)
        if (clip.segment && clip.segment->sound == pn::kSlowVoiceSymbol) return true;
    return false;
}

struct Marked {
    std::string word;
    int tick = 0;  // ticks after the tap on Slowly when it was first marked
};

// Ticks while the slow voice plays, noting each word as it is first marked; also whether the
// conversation stayed where it was and nothing else played meanwhile.
struct Heard {
    std::vector<Marked> marks;
    int ticks = 0;
    bool conversationMoved = false;
    bool othersPlayed = false;
    bool silent = true;
};

Heard listen(CourseRun& run, int sentence) {
    Heard heard;
    for (; heard.ticks < 2000 && run.playing(pn::kSlowVoicePath); ++heard.ticks) {
        const std::string word = markedWord(run);
        if (!word.empty() && (heard.marks.empty() || heard.marks.back().word != word))
            heard.marks.push_back({word, heard.ticks});
        heard.silent = heard.silent && !slowSounds(run);
        heard.conversationMoved = heard.conversationMoved || run.frame("txtcon") != sentence;
        heard.othersPlayed = heard.othersPlayed || run.playing("mysound") || run.playing("mysound2") ||
                             run.playing("timerr/delaytime");
        run.ticks(1);
    }
    return heard;
}

struct Slowly : ::testing::Test {
    CourseRun run{narratedPackage()};
    void SetUp() override { run.toMainScreen(); }
    // The conversation on `sentence`, its narration under way.
    void showAndHearAWhile(int sentence) {
        run.at("txtcon").stopAt(sentence);
        run.ticks(10);
        ASSERT_EQ(run.frame("txtcon"), sentence);
    }
};

TEST_F(Slowly, ATapSaysTheShownSentenceSlowlyItsWordsMarkedAtTheSlowTimesAndTheConversationWaits) {
    for (const int sentence : {1, 2, 44, 190, 191, 302}) {
        SCOPED_TRACE(sentence);
        showAndHearAWhile(sentence);
        ASSERT_TRUE(run.playing(normalTrack(sentence))) << "the sentence is being narrated when Slowly is tapped";
        ASSERT_EQ(run.frame(pn::kSlowlyPath), pn::kSlowlyIdle);
        ASSERT_TRUE(run.click(pn::kSlowlyPath));
        EXPECT_FALSE(run.playing(normalTrack(sentence))) << "the narration halts, as for Say it again";
        EXPECT_EQ(run.frame(pn::kSlowlyPath), pn::kSlowlySaying);
        EXPECT_EQ(run.label(pn::kSlowVoicePath), pn::slowLabel(sentence));

        const Heard heard = listen(run, sentence);
        EXPECT_FALSE(heard.silent) << "the slow set sounds";
        EXPECT_FALSE(heard.conversationMoved);
        EXPECT_FALSE(heard.othersPlayed) << "no narration and no pause run while it is said";

        const std::string text = run.at("txtcon/sentence").text();
        const std::vector<practice::SpokenWord> slow = wordTimes(std::string(pn::kSlowVoiceSymbol), sentence);
        std::vector<std::string> marked;
        for (const Marked& mark : heard.marks) marked.push_back(mark.word);
        EXPECT_EQ(marked, writtenWords(text)) << "every written word marked in turn";
        // Each mark comes when the slow speech says its word, not when the conversation's did.
        ASSERT_EQ(slow.size(), heard.marks.size()) << "one spoken word for each written word here";
        for (std::size_t i = 0; i < slow.size(); ++i)
            EXPECT_NEAR(heard.marks[i].tick, std::lround(slow[i].start * 24), 1) << heard.marks[i].word;
        EXPECT_NEAR(heard.ticks, slow.back().end * 24 + pn::kSlowTailSeconds * 24, 2)
            << "it stops a breath after the last word";

        EXPECT_EQ(run.frame(pn::kSlowVoicePath), pn::kSlowVoiceRest);
        EXPECT_EQ(run.frame(pn::kSlowlyPath), pn::kSlowlyIdle);
        EXPECT_EQ(markedWord(run), "");
        // The selector's pause (t1 in a fresh course) does not run: the conversation waits.
        ASSERT_EQ(run.label("timerr"), "t1");
        run.ticks(400);
        EXPECT_EQ(run.frame("txtcon"), sentence) << "after it the conversation waits for the learner";
        EXPECT_FALSE(run.playing(normalTrack(sentence)));
    }
}

TEST_F(Slowly, ASecondTapOrWhateverMovesOnOrTakesTheConversationOverStopsIt) {
    struct Case {
        const char* what;
        std::string tap;
        int sentenceAfter;  // the sentence shown after the tap
    };
    for (const Case& k : {Case{"a second tap", std::string(pn::kSlowlyPath), 5},
                          Case{"next", std::string(root::kNext), 6},
                          Case{"previous", std::string(root::kPrevious), 4},
                          Case{"play", std::string(root::kPlay), 5},
                          Case{"pause", std::string(root::kPause), 5},
                          Case{"stop", std::string(root::kStop), 5},
                          Case{"Say it again", "practice/repeatsentence", 5},
                          Case{"a lesson", "lessonmenu/lesson3", 102},
                          Case{"the vocabulary", std::string(root::kVocabularyOpener), 5}}) {
        SCOPED_TRACE(k.what);
        CourseRun fresh(narratedPackage());
        fresh.toMainScreen();
        fresh.at("txtcon").stopAt(5);
        fresh.click(pn::kSlowlyPath);
        fresh.ticks(12);  // "I'm from Canada." said slowly: on "from"
        ASSERT_TRUE(fresh.playing(pn::kSlowVoicePath));
        ASSERT_NE(markedWord(fresh), "");
        ASSERT_TRUE(fresh.click(k.tap));
        EXPECT_FALSE(fresh.playing(pn::kSlowVoicePath));
        EXPECT_EQ(fresh.frame(pn::kSlowVoicePath), pn::kSlowVoiceRest);
        EXPECT_EQ(fresh.frame(pn::kSlowlyPath), pn::kSlowlyIdle);
        EXPECT_EQ(fresh.frame("txtcon"), k.sentenceAfter);
        fresh.ticks(2);
        EXPECT_FALSE(slowSounds(fresh));
    }
}

TEST_F(Slowly, ATapWhileAPanelIsOutSaysNothing) {
    showAndHearAWhile(3);
    run.click(root::kQuizOpener);
    run.ticks(5);
    run.click(pn::kSlowlyPath);
    EXPECT_FALSE(run.playing(pn::kSlowVoicePath));
    EXPECT_EQ(run.frame(pn::kSlowlyPath), pn::kSlowlyIdle);
}

// Without the slow set's word times (a narration folder that holds nothing) the sentence's
// frames still run and stop at the segment's end, marking nothing and breaking nothing.
TEST(SlowlyUnbuilt, WithoutTheSlowSetTheTapRunsItsFramesSilentlyAndUnmarked) {
    const fs::path empty = fs::temp_directory_path() / "slowly-unbuilt";
    fs::create_directories(empty);
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = empty});
    const stage::Symbol& slow = *package.symbol(pn::kSlowVoiceSymbol);
    const int first = *slow.frameOfLabel(pn::slowLabel(7));
    const int next = *slow.frameOfLabel(pn::slowLabel(8));
    CourseRun run(package);
    run.toMainScreen();
    run.at("txtcon").stopAt(7);
    run.click(pn::kSlowlyPath);
    const Heard heard = listen(run, 7);
    EXPECT_TRUE(heard.marks.empty());
    EXPECT_EQ(heard.ticks, next - 1 - first) << "it runs to the frame before the next label";
    EXPECT_EQ(run.frame(pn::kSlowlyPath), pn::kSlowlyIdle);
    fs::remove_all(empty);
}

// The slow set as built: each of the 302 sentences about 1/0.7 as long as in the conversation
// (RHVoice's rate and flite's stretch do not scale pauses and phones exactly), every written
// word found among its spoken words, and its own folder beside the tracks'.
TEST(SlowlyBuilt, EverySentenceIsSaidAtAbout0Point7OfItsPaceWithEveryWrittenWordMarked) {
    const fs::path built = COURSE_NARRATION_DIR;
    const audio::NarrationIndex slowIndex = audio::readNarrationIndex(built / "slow_sentences.narration");
    std::map<std::string, double> seconds;
    for (const char* index : {"mysound.narration", "mysound2.narration", "slow_sentences.narration"})
        for (const audio::IndexedSegment& s : audio::readNarrationIndex(built / index).segments)
            seconds[s.file.parent_path().filename().string() + "/" + s.file.stem().string()] = s.seconds;
    ASSERT_EQ(slowIndex.segments.size(), 302u);
    const content::Table& sentences = *narratedPackage().table("sentences");
    double normalTotal = 0, slowTotal = 0;
    for (std::size_t row = 0; row < sentences.rows.size(); ++row) {
        const int sentence = std::stoi(sentences.rows[row][*sentences.columnIndex("sentence")]);
        const std::string& text = sentences.rows[row][*sentences.columnIndex("text")];
        SCOPED_TRACE(sentence);
        const std::string id = "s" + std::to_string(sentence);
        const double normal = seconds[normalTrack(sentence) + "/" + id];
        const double slow = seconds[std::string(pn::kSlowVoiceSymbol) + "/" + id];
        ASSERT_GT(normal, 0);
        EXPECT_GT(slow / normal, 1.2);
        EXPECT_LT(slow / normal, 1.7);
        normalTotal += normal;
        slowTotal += slow;
        const std::vector<practice::SpokenWord> words = wordTimes(std::string(pn::kSlowVoiceSymbol), sentence);
        std::size_t found = 0;
        for (const auto& span : practice::spokenSpans(text, words)) found += span.has_value();
        EXPECT_EQ(found, practice::textWords(text).size()) << text;
    }
    // Over the whole set the pace is 0.7 of the conversation's, within a few percent.
    EXPECT_NEAR(normalTotal / slowTotal, 0.7, 0.03);
}

}  // namespace
}  // namespace course::testing
