// Keep your place: the file written as the learner goes, the course started again from it,
// and a damaged, truncated or unwritable file handled without a crash and without loss.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scratch_name.h"
#include "behaviour/root_frames.h"
#include "course/course_run.h"
#include "course/expected_quiz.h"
#include "practice/names.h"
#include "practice/profile.h"
#include "quiz/names.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// Each test drives a course by clicks and ticks, then judges it by the note and clips it shows, by
// the file on disk, or by a second course started on the same folder. That folder is the state the
// runs share: the fixture empties it before and removes it after each test, and a later run finds
// there what an earlier one wrote. The failure tests spoil the file, the folder or the disk and
// check that the course still moves on.
struct KeepPlace : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ::testing::scratchName("keep_place");
    fs::path file = folder / "place.txt";
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // A file that cannot be opened gives the same empty string as an empty file, so this cannot
    // tell a missing file from an empty one.
    std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The unnamed stream closes at the end of the statement, so the text is on file before a
    // course started on the next line looks for it.
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Parses the file afresh at each call, so it shows what has been written so far and not what a
    // run holds in memory. The result may be empty: assert it before the first dereference.
    std::optional<practice::Place> kept() { return practice::readPlace(contents(file), {}); }
};

TEST_F(KeepPlace, WithoutAFolderNothingIsKeptAndAFreshCourseRunsAsEver) {
    CourseRun run;
    run.toMainScreen();
    EXPECT_FALSE(run.visible("practice/continueplace"));
    EXPECT_EQ(run.at("practice/progress").text(), "Sentence 1 of 43");
    for (int lesson = 1; lesson <= 10; ++lesson) EXPECT_FALSE(run.visible(practice::names::heardPath(lesson)));
    EXPECT_EQ(run.frame("txtcon"), 1);
}

TEST_F(KeepPlace, ThePlaceIsWrittenAsTheLearnerGoesAndOfferedOnTheNextRun) {
    {
        // The inner block ends this run before the next one starts on the same folder, as closing
        // and reopening the course would.
        CourseRun run(coursePackage(), folder);
        run.toMainScreen();
        EXPECT_FALSE(run.visible("practice/continueplace")) << "no place kept yet";
        // Lesson 3 opens on frame 102 of the conversation, so two steps lead to 104. The progress
        // text counts within the lesson, hence sentence 3 of 50, while the file keeps the overall
        // number.
        run.click("lessonmenu/lesson3");
        run.click("nextb");
        run.click("nextb");
        EXPECT_EQ(run.at("practice/progress").text(), "Sentence 3 of 50");
        run.click("color");
        run.click("orangecolor");
        run.click("s1a");
        run.click("clock");
        run.click("movieClip_5");
        run.stage().dragThumb(run.at("volumc/sc"), 0.4);
        run.click("practice/repeatpause");
        ASSERT_TRUE(kept());
        EXPECT_EQ(kept()->sentence, 104);
        EXPECT_FALSE(kept()->textShown);
        EXPECT_DOUBLE_EQ(kept()->volume, 0.4);
        EXPECT_NEAR(kept()->color.gm, 0.478, 1e-9);
        EXPECT_TRUE(kept()->repeatPause);
        EXPECT_EQ(kept()->delayFrame, 5) << "the repeat pause puts the selector on Off";
        EXPECT_FALSE(fs::exists(folder / "place.txt.writing"));
    }
    CourseRun again(coursePackage(), folder);
    again.toMainScreen();
    // A fresh start shows sentence 1, with the learner's settings, and offers the place.
    EXPECT_EQ(again.frame("txtcon"), 1);
    EXPECT_TRUE(again.visible("practice/continueplace"));
    // The sentence is hidden because the first run kept its text as not shown. The clip still
    // stands on frame 1, so position and visibility are checked apart.
    EXPECT_FALSE(again.visible("txtcon"));
    EXPECT_NEAR(again.at("txtcon").color().gm, 0.478, 1e-9);
    EXPECT_DOUBLE_EQ(again.at("volumc/sc").sliderValue(), 0.4);
    EXPECT_EQ(again.frame("practice/repeatpause"), 2);
    EXPECT_EQ(again.frame("timerr"), 5);
    EXPECT_EQ(kept()->sentence, 104) << "sentence 1 of a fresh start does not take the place";

    again.click("practice/continueplace");
    EXPECT_EQ(again.frame("txtcon"), 104);
    EXPECT_EQ(again.label("lessontitel"), "l3");
    EXPECT_TRUE(again.playing("mysound"));
    EXPECT_FALSE(again.visible("practice/continueplace"));
    EXPECT_EQ(again.at("practice/progress").text(), "Sentence 3 of 50");
}

TEST_F(KeepPlace, ALessonHeardToItsEndIsTicked) {
    CourseRun run(coursePackage(), folder);
    run.toMainScreen();
    run.click("lessonmenu/lesson10");
    // This jumps over the sentences between, so the tick is earned by the narration running out on
    // this sentence and not by hearing each one before it.
    run.at("txtcon").stopAt(302);
    EXPECT_FALSE(run.visible("practice/heard10"));
    while (run.playing("mysound2")) run.ticks(1);
    EXPECT_TRUE(run.visible("practice/heard10"));
    EXPECT_FALSE(run.visible("practice/heard9"));
    // The first run is still alive here, so the tick must have reached the file when the narration
    // ended and not when the course is destroyed.
    ASSERT_TRUE(kept());
    // The array counts from 0 and the lessons from 1, so lesson 10 is at index 9.
    EXPECT_TRUE(kept()->heard[9]);
    CourseRun again(coursePackage(), folder);
    again.toMainScreen();
    EXPECT_TRUE(again.visible("practice/heard10"));
}

TEST_F(KeepPlace, ADamagedOrTruncatedFileIsSetAsideWithANoteAndTheDefaultsUsed) {
    practice::Place place;
    place.sentence = 50;
    const std::string good = practice::formatPlace(place);
    // Four kinds of damage: a sentence number of 9999 with no closing line, a good file cut to its
    // first 5 characters, binary bytes, and 10000 characters of no format at all. The binary case
    // passes its length, 6, explicitly.
    for (const std::string& bad : {std::string("course-place 1\nsentence 9999\n"), good.substr(0, 5),
                                   std::string("\x89PNG\r\n", 6), std::string(10000, 'x')}) {
        // Cut to 20 characters so that a failure does not print the 10000-character case in full.
        SCOPED_TRACE(bad.substr(0, 20));
        // Each case needs an empty folder: setting a file aside keeps earlier copies, so a second
        // one would go to a numbered name and the check of place.txt.damaged would read the first
        // case's text.
        fs::remove_all(folder);
        fs::create_directories(folder);
        write(bad);
        CourseRun run(coursePackage(), folder);
        run.toMainScreen();
        EXPECT_EQ(contents(folder / "place.txt.damaged"), bad) << "set aside whole";
        EXPECT_NE(run.at("practice/placenote").text(), "");
        EXPECT_FALSE(run.visible("practice/continueplace"));
        EXPECT_EQ(run.frame("txtcon"), 1);
        EXPECT_TRUE(run.visible("txtcon"));
        // The next move writes a good file in its place.
        run.click("nextb");
        ASSERT_TRUE(kept());
        EXPECT_EQ(kept()->sentence, 2);
    }
}

// A file size limit of nothing: every write fails as on a full disk, even for the superuser.
// (The web build has no such limit: the test that needs it is the desktop's.)
struct FullDisk {
    // The limit found on entry, which the destructor puts back.
    rlimit previous{};
    // The signal is ignored first, since by default a write past the limit ends the process
    // instead of failing. The limit holds for the whole process, so keep the object's scope small.
    FullDisk() {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // Copying keeps the hard limit as it was. Only the soft one drops to 0, which lets an
        // ordinary user raise it again afterwards.
        rlimit none = previous;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &previous); }
};

TEST_F(KeepPlace, AnUnwritableFolderLosesNothingAndTheCourseGoesOnSayingSoOnceOnTheDesktop) {
    const std::string cannot(practice::names::kCannotKeepNote);
    // The data folder's place is taken by a file, so nothing can be written inside it.
    const fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "not a folder";
    CourseRun run(coursePackage(), blocked);
    run.toMainScreen();
    EXPECT_EQ(run.at("practice/placenote").text(), "") << "nothing has failed yet";
    run.click("nextb");
    EXPECT_EQ(run.at("practice/placenote").text(), cannot);
    // Clearing the note by hand makes a repeat visible: if a later failed write set it again, the
    // check below would find text.
    run.at("practice/placenote").setText("");
    run.click("s1a");
    run.click("nextb");
    EXPECT_EQ(run.at("practice/placenote").text(), "") << "said once";
    EXPECT_EQ(run.frame("txtcon"), 3);
    EXPECT_EQ(contents(blocked), "not a folder");

    // A good file stays whole when a write over it fails (the disk is full).
    practice::Place place;
    place.sentence = 77;
    write(practice::formatPlace(place));
    {
        CourseRun fullDisk(coursePackage(), folder);
        fullDisk.toMainScreen();
        // Made after the course has started, so only what follows meets the full disk. Being
        // declared last it is destroyed first, which lifts the limit before the course itself
        // goes.
        const FullDisk full;
        fullDisk.click("nextb");
        EXPECT_EQ(fullDisk.frame("txtcon"), 2);
        EXPECT_EQ(fullDisk.at("practice/placenote").text(), cannot);
    }
    // The step to sentence 2 would have replaced 77 had its write succeeded.
    EXPECT_EQ(kept()->sentence, 77);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "the place and the blocking file; no temporary file left";
}

TEST_F(KeepPlace, ADeviceThatFindsNoDataFolderSaysThePlaceCannotBeSaved) {
    platform::HeadlessPlatform device;
    // Called before the course is built, so the launch already finds no folder. The note is then
    // expected on reaching the main screen, without waiting for a move to fail as with a blocked
    // folder.
    device.loseProfileFolder();  // as with HOME unset
    Course course(coursePackage(), device);
    course.launch();
    while (course.stage().root().currentFrame() < behaviour::kMainScreenFrame) course.tick();
    EXPECT_EQ(course.stage().at("practice/placenote").text(), practice::names::kCannotKeepNote);
    EXPECT_EQ(course.stage().at("txtcon").currentFrame(), 1);
}

TEST_F(KeepPlace, TheQuizAnswersTypedAreKeptAndComeBackWhenTheQuizOpens) {
    const char* field = "quizehome/levelqiz/input_txt1";
    const char* other = "quizehome/levelqiz/input_txt2";
    // Twenty ticks are enough for the panel to reach frame 15, where it stands open.
    auto openQuiz = [](CourseRun& run) {
        run.click("quizee");
        run.ticks(20);
    };
    {
        CourseRun run(coursePackage(), folder);
        run.toMainScreen();
        openQuiz(run);
        // The trailing blank is deliberate: the answer must come back exactly as typed, not
        // trimmed.
        run.at(field).setText("study ");
        run.at(other).setText("a book");
        ASSERT_TRUE(run.click("quizehome/levelqiz/s1"));  // checking keeps what is typed
        ASSERT_TRUE(kept());
        EXPECT_EQ(kept()->answers[0], "study ");
        EXPECT_EQ(kept()->answers[1], "a book");
    }
    CourseRun again(coursePackage(), folder);
    again.toMainScreen();
    openQuiz(again);
    EXPECT_EQ(again.at(field).text(), "study ");
    EXPECT_EQ(again.at(other).text(), "a book");
    EXPECT_EQ(again.at("quizehome/levelqiz/input_txt3").text(), "");

    // Typed again and the course sent to the background, the new answer is kept.
    again.at(other).setText("two books");
    // No check button is pressed this time, so going to the background has to write the answer by
    // itself.
    again.stage().deactivate();
    EXPECT_EQ(kept()->answers[1], "two books");
}

// The quiz's marks come back with the place: the score, and the last page's way back to the
// questions missed. A place kept before the quiz had marks starts with none.
TEST_F(KeepPlace, TheQuizScoreIsKeptAcrossARestart) {
    namespace qn = quiz::names;
    auto openQuiz = [](CourseRun& run) {
        run.toMainScreen();
        run.click(qn::kOpener);
        run.ticks(20);
    };
    {
        CourseRun run(coursePackage(), folder);
        openQuiz(run);
        // The expected questions count from 0 and the quiz's fields from 1, so entry 0 answers
        // field 1.
        run.at(qn::inQuestions(qn::answerField(1))).setText(kExpectedQuestions[0].answer);
        ASSERT_TRUE(run.click(qn::inQuestions(qn::checkButton(1))));
        ASSERT_EQ(run.at(qn::kScorePath).text(), "1 of 20 right");
        ASSERT_TRUE(kept());
        EXPECT_EQ(kept()->quiz[0], behaviour::QuizMark::Right);
        ASSERT_TRUE(run.click(qn::inQuestions(qn::kNext)));
        ASSERT_TRUE(run.click(qn::inQuestions(qn::revealButton(2))));
        EXPECT_EQ(kept()->quiz[1], behaviour::QuizMark::Revealed);
    }
    CourseRun again(coursePackage(), folder);
    openQuiz(again);
    // Question 1 was right and question 2 revealed. A revealed answer earns nothing, so the score
    // stays at 1.
    EXPECT_EQ(again.at(qn::kScorePath).text(), "1 of 20 right");
    // Replaces the whole file with one that has no marks. The run before it is still alive but is
    // not driven again, so this text is what the next run reads.
    write("course-place 1\nsentence 5\nend\n");
    CourseRun older(coursePackage(), folder);
    openQuiz(older);
    EXPECT_EQ(older.at(qn::kScorePath).text(), "0 of 20 right");
}

}  // namespace
}  // namespace course::testing
