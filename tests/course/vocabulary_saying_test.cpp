// A tap on a word's card in the open vocabulary panel says the word, then after a pause its
// example: heard here as the narration segments of `voc_say` that sound tick by tick, taken
// from the same tables narrate builds them from. A second tap on the card, closing the panel or
// choosing a lesson stops it; a saying with nothing to say says nothing and breaks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "course/content_paths.h"
#include "course/course_run.h"
#include "course/expected_sections.h"
#include "narration/segment_list.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

namespace vn = vocabulary::names;

// What the panel says on each tick: the id of the `voc_say` segment whose frames the sounding
// clip stands on, "pause" between two, "" when nothing sounds; runs of one are kept once.
class Heard {
public:
    explicit Heard(const content::Package& package) {
        for (narration::Segment& segment : narration::narrationSegments(package).segments)
            if (segment.track == vn::kSaySymbol) segments_.push_back(std::move(segment));
    }
    const narration::Segment* segment(const std::string& id) const {
        const auto found = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.id == id; });
        return found == segments_.end() ? nullptr : &*found;
    }
    std::string now(CourseRun& run) const {
        std::vector<stage::SoundingClip> sounding;
        run.stage().soundingClips(sounding);
        const bool says = std::any_of(sounding.begin(), sounding.end(), [](const stage::SoundingClip& clip) {
            return clip.segment && clip.segment->sound == vn::kSaySymbol;
        });
        if (!says) return "";
        const int frame = run.frame(vn::kSay);
        for (const narration::Segment& segment : segments_)
            if (frame >= segment.startFrame && frame < segment.endFrame) return segment.id;
        return "pause";
    }
    // Ticks until nothing has been said for a while, or `most` ticks.
    std::vector<std::string> listen(CourseRun& run, int most = 2000) const {
        std::vector<std::string> heard;
        int quiet = 0;
        for (int tick = 0; tick < most && quiet < 48; ++tick) {
            const std::string said = now(run);
            quiet = said.empty() ? quiet + 1 : 0;
            if (!said.empty() && (heard.empty() || heard.back() != said)) heard.push_back(said);
            run.ticks(1);
        }
        return heard;
    }

private:
    std::vector<narration::Segment> segments_;
};

struct VocabularySaying : ::testing::Test {
    CourseRun run;
    Heard heard{coursePackage()};

    void SetUp() override { run.toMainScreen(); }
    void openOn(int lesson) {
        run.click(lessons::names::itemPath(lesson));
        run.click(root::kStop);
        run.click(root::kVocabularyOpener);
        run.ticks(sectionOf(lesson).open - sectionOf(lesson).rest);
        ASSERT_EQ(run.frame(vn::kPanel), sectionOf(lesson).open);
    }
};

TEST_F(VocabularySaying, ATapSaysTheWordThenAPauseThenItsExample) {
    struct Case {
        int lesson;
        int word;
    };
    for (const Case k : {Case{1, 1}, Case{1, 10}, Case{4, 6}, Case{10, 10}}) {
        const std::string key = std::to_string(k.lesson) + "_" + std::to_string(k.word);
        SCOPED_TRACE(key);
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click(lessons::names::itemPath(k.lesson));
        fresh.click(root::kStop);
        fresh.click(root::kVocabularyOpener);
        fresh.ticks(30);
        ASSERT_TRUE(fresh.at(vn::wordCard(k.word)).handCursor());
        EXPECT_EQ(heard.listen(fresh, 30), std::vector<std::string>{}) << "silent until tapped";
        ASSERT_TRUE(fresh.click(vn::wordCard(k.word)));
        EXPECT_EQ(heard.listen(fresh), (std::vector<std::string>{"w" + key, "pause", "e" + key}));
        EXPECT_EQ(fresh.frame(vn::kSay), vn::kSayRest) << "it stops after the example";
        EXPECT_FALSE(fresh.playing(vn::kSay));
        EXPECT_EQ(fresh.frame(vn::kPanel), sectionOf(k.lesson).open) << "the panel stays open";
    }
}

// The example is said in the voice of whoever says it in the lesson; the word by the narrator.
TEST_F(VocabularySaying, TheWordIsTheNarratorsAndTheExampleItsSpeakers) {
    const narration::Segment* word = heard.segment("w1_2");
    const narration::Segment* example = heard.segment("e1_2");
    ASSERT_TRUE(word && example);
    EXPECT_EQ(word->text, "be from");
    EXPECT_EQ(word->speaker, "narrator");
    EXPECT_EQ(example->text, "I'm from Canada.");
    EXPECT_EQ(example->speaker, "l1John ");
}

TEST_F(VocabularySaying, ASecondTapStopsItAndAnotherCardSaysItsOwn) {
    openOn(2);
    run.click(vn::wordCard(3));
    run.ticks(10);
    EXPECT_EQ(heard.now(run), "w2_3");
    run.click(vn::wordCard(3));
    EXPECT_EQ(heard.listen(run), std::vector<std::string>{}) << "the second tap stops it";
    EXPECT_EQ(run.frame(vn::kSay), vn::kSayRest);

    run.click(vn::wordCard(3));
    run.ticks(10);
    run.click(vn::wordCard(5));
    EXPECT_EQ(heard.listen(run), (std::vector<std::string>{"w2_5", "pause", "e2_5"}));
}

TEST_F(VocabularySaying, ClosingThePanelOrChoosingALessonStopsIt) {
    struct Case {
        const char* name;
        std::string close;
    };
    for (const Case& k : {Case{"the exit", std::string(vn::kExit)},
                          Case{"the opener", std::string(root::kVocabularyOpener)},
                          Case{"a lesson", lessons::names::itemPath(5)}}) {
        SCOPED_TRACE(k.name);
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click(root::kStop);
        fresh.click(root::kVocabularyOpener);
        fresh.ticks(30);
        fresh.click(vn::wordCard(2));
        fresh.ticks(5);
        ASSERT_EQ(heard.now(fresh), "w1_2");
        ASSERT_TRUE(fresh.click(k.close));
        EXPECT_EQ(heard.now(fresh), "");
        EXPECT_EQ(heard.listen(fresh), std::vector<std::string>{});
    }
}

TEST_F(VocabularySaying, ATapWhileThePanelClosesSaysNothing) {
    openOn(3);
    run.click(vn::kExit);
    run.ticks(1);
    ASSERT_TRUE(run.exists(vn::wordCard(1))) << "the cards stay for the closing's first frame";
    run.click(vn::wordCard(1));
    EXPECT_EQ(heard.listen(run), std::vector<std::string>{});
}

// A package whose `voc_say` has lost a word's label: that card says nothing, the others still
// speak. (A saying whose segment was not built plays its frames with no sound: see below.)
TEST(VocabularySayingMissing, AWordWithNothingToSaySaysNothing) {
    content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    for (stage::Symbol& symbol : package.symbols) {
        if (symbol.name != vn::kSaySymbol) continue;
        std::erase_if(symbol.labels, [](const stage::FrameLabel& label) { return label.name == vn::sayLabel(1, 2); });
    }
    const Heard heard(package);
    CourseRun run(package);
    run.toMainScreen();
    run.click(root::kStop);
    run.click(root::kVocabularyOpener);
    run.ticks(30);
    ASSERT_TRUE(run.click(vn::wordCard(2)));
    EXPECT_EQ(heard.listen(run), std::vector<std::string>{});
    EXPECT_EQ(run.frame(vn::kSay), vn::kSayRest);
    ASSERT_TRUE(run.click(vn::wordCard(3)));
    EXPECT_EQ(heard.listen(run), (std::vector<std::string>{"w1_3", "pause", "e1_3"})) << "the others still speak";
}

// With the narration built, and again with a narration folder that holds none of it: a tap
// runs its saying on the same frames, the sound there or not, and the run goes on unharmed.
TEST(VocabularySayingMissing, ANarrationNotBuiltPlaysItsFramesInSilence) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vocabulary-saying-unbuilt";
    std::filesystem::create_directories(empty);
    for (const std::filesystem::path& folder : {std::filesystem::path(COURSE_NARRATION_DIR), empty}) {
        SCOPED_TRACE(folder.string());
        const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course", {.narrationFolder = folder});
        const Heard heard(package);
        CourseRun run(package);
        run.toMainScreen();
        run.click(root::kStop);
        run.click(root::kVocabularyOpener);
        run.ticks(30);
        ASSERT_TRUE(run.click(vn::wordCard(4)));
        EXPECT_EQ(heard.listen(run), (std::vector<std::string>{"w1_4", "pause", "e1_4"}));
        EXPECT_EQ(run.frame(vn::kSay), vn::kSayRest);
    }
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace course::testing
