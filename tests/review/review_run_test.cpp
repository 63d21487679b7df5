// Review through the simulator, on a fixed wall clock: items made from Say it's takes (known
// takes fed as the microphone) and the quiz's marks, brought back due at the times SM-2 gives,
// kept across a restart, a damaged file set aside; a review shows each due item and moves its
// schedule by the learner's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/root_controls.h"
#include "content/load_package.h"
#include "content/table_reader.h"
#include "quiz/names.h"
#include "review/names.h"
#include "review/review_file.h"
#include "say_it/spoken_take.h"
#include "scratch_name.h"
#include "simulator.h"

namespace review {
namespace {

namespace fs = std::filesystem;
namespace qn = quiz::names;
namespace rn = names;

const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kDay = kSecondsPerDay;

struct ReviewRun : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ::testing::scratchName("review");
    fs::path file = folder / std::string(kReviewFile);
    std::ostringstream out;
    std::unique_ptr<sim::Simulator> sim;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The course started (again) at `now`, up to its main screen.
    void startAt(std::int64_t now) {
        sim = std::make_unique<sim::Simulator>(coursePackage(), out, folder);
        sim->platform().setWallClock(now);
        sim->launch();
        for (int i = 0; i < 400 && stage().root().currentFrame() != 201; ++i) sim->run("tick");
        ASSERT_EQ(stage().root().currentFrame(), 201);
    }
    stage::Stage& stage() { return sim->course().stage(); }
    stage::ClipRef at(std::string_view path) { return stage().at(path); }
    void click(std::string_view path) {
        ASSERT_TRUE(at(path).visible()) << path;
        sim->run("click " + std::string(path));
    }
    // What the opener offers: "" when it is hidden.
    // The label as read: its no-break space (which keeps "(N due)" on one line) as a blank.
    std::string opener() {
        if (!at(rn::kOpenerPath).visible()) return "";
        std::string text = at(rn::kOpenerLabelPath).text();
        for (std::size_t at = text.find("\u00a0"); at != std::string::npos; at = text.find("\u00a0"))
            text.replace(at, 2, " ");
        return text;
    }
    bool reviewing() { return at(rn::kCardPath).currentFrame() == rn::kCardShown; }

    // The quiz's question `question` answered (right, wrong, or its answer shown), the quiz closed.
    enum class Answer { Right, Wrong, Shown };
    void answerQuiz(int question, Answer answer) {
        sim->run(std::string("click ") + std::string(qn::kOpener));
        for (int i = 0; i < 100 && at(qn::kPanel).isPlaying(); ++i) sim->run("tick");
        ASSERT_EQ(at(qn::kPanel).currentFrame(), qn::kPanelOpen);
        while (at(qn::kQuestionsPath).currentFrame() < question) click(qn::inQuestions(qn::kNext));
        if (answer == Answer::Shown) {
            click(qn::inQuestions(qn::revealButton(question)));
        } else {
            const std::string typed = answer == Answer::Right ? expected(question) : "xyz";
            at(qn::inQuestions(qn::answerField(question))).setText(typed);
            click(qn::inQuestions(qn::checkButton(question)));
        }
        click(qn::kExitPath);
        for (int i = 0; i < 100 && at(qn::kPanel).currentFrame() != qn::kPanelRest; ++i) sim->run("tick");
    }
    std::string expected(int question) {
        const content::Table* table = coursePackage().table(qn::table::kTable);
        const content::TableReader cells(*table);
        for (std::size_t row = 0; row < cells.rowCount(); ++row)
            if (cells.integer(row, qn::table::kQuestion) == question) return *cells.text(row, qn::table::kAnswer);
        return "";
    }

    // Say it on the shown sentence with `take`, judged.
    void sayIt(const std::vector<float>& take) {
        sim->run("click practice/sayit");
        ASSERT_EQ(at("practice/sayit").currentFrame(), 2) << at("practice/saymessage").text();
        for (std::size_t i = 0; i < take.size(); i += 1024) {
            const std::size_t end = std::min(take.size(), i + 1024);
            sim->platform().deliverMicBlock(
                std::vector<float>(take.begin() + static_cast<long>(i), take.begin() + static_cast<long>(end)));
        }
        sim->run("click practice/sayit");
        sim->run("tick 0");
    }
    void show(int sentence) {
        at("txtcon").stopAt(sentence);
        sim->run("click puseb");
    }
    std::string kept() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

// One quiz question's answers, each on its day (the review's own answers given in a review on
// that day), and the day it is next due, as SM-2 gives it.
enum class Step { QuizRight, QuizWrong, QuizShown, KnewIt, Again };
struct DueCase {
    const char* name;
    std::vector<std::pair<int, Step>> answers;  // day from the start, answer
    std::optional<int> dueDay;                  // none: it never comes back
};

TEST_F(ReviewRun, AQuizQuestionComesBackOnTheDaySm2Gives) {
    const std::vector<DueCase> cases = {
        {"right the first time: never", {{0, Step::QuizRight}}, std::nullopt},
        {"wrong: the next day", {{0, Step::QuizWrong}}, 1},
        {"shown: the next day", {{0, Step::QuizShown}}, 1},
        {"wrong then right: hard, its first interval", {{0, Step::QuizWrong}, {0, Step::QuizRight}}, 1},
        {"known in review: 1, then 6 days", {{0, Step::QuizWrong}, {1, Step::KnewIt}, {2, Step::KnewIt}}, 8},
        {"then 6 x 2.5 days", {{0, Step::QuizWrong}, {1, Step::KnewIt}, {2, Step::KnewIt}, {8, Step::KnewIt}}, 23},
        {"again in review: the next day", {{0, Step::QuizWrong}, {1, Step::KnewIt}, {2, Step::Again}}, 3},
        {"right again in the quiz counts too", {{0, Step::QuizWrong}, {0, Step::QuizRight}, {1, Step::QuizRight}}, 7},
    };
    constexpr int kQuestion = 3;
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A learner of their own: the place (with the quiz's marks) goes too.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [day, step] : c.answers) {
            // Each day is a new run of the course: the items come from the file.
            startAt(kStart + day * kDay);
            if (step == Step::KnewIt || step == Step::Again) {
                ASSERT_EQ(opener(), "Review (1 due)");
                click(rn::kOpenerPath);
                ASSERT_TRUE(reviewing());
                EXPECT_EQ(at(rn::kPromptPath).text().find("___") != std::string::npos, true)
                    << "the question as the quiz shows it: " << at(rn::kPromptPath).text();
                click(step == Step::KnewIt ? rn::kKnewItPath : rn::kAgainPath);
                EXPECT_FALSE(reviewing()) << "the only item was answered";
            } else {
                answerQuiz(kQuestion, step == Step::QuizRight ? Answer::Right
                                      : step == Step::QuizWrong ? Answer::Wrong
                                                                : Answer::Shown);
            }
        }
        const int last = c.answers.back().first;
        startAt(kStart + last * kDay + 1);
        EXPECT_EQ(opener(), "") << "not due the same day";
        if (!c.dueDay) {
            startAt(kStart + 4000 * kDay);
            EXPECT_EQ(opener(), "");
            continue;
        }
        startAt(kStart + *c.dueDay * kDay - 1);
        EXPECT_EQ(opener(), "") << "a second early\n" << kept();
        EXPECT_EQ(kept().find("item q " + std::to_string(kQuestion) + " "), std::string("course-review 1\n").size());
        startAt(kStart + *c.dueDay * kDay);
        EXPECT_EQ(opener(), "Review (1 due)");
    }
}

TEST_F(ReviewRun, ADamagedFileIsSetAsideAndTheCourseStartsWithNoItems) {
    startAt(kStart);
    answerQuiz(2, Answer::Wrong);
    answerQuiz(4, Answer::Wrong);
    startAt(kStart + kDay);
    ASSERT_EQ(opener(), "Review (2 due)") << "kept across a restart";
    const std::string good = kept();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() - 4);
    startAt(kStart + kDay);
    EXPECT_EQ(opener(), "");
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(folder / (std::string(kReviewFile) + ".damaged")));
    answerQuiz(5, Answer::Wrong);
    startAt(kStart + 2 * kDay);
    EXPECT_EQ(opener(), "Review (1 due)") << "a new file begun";
}

// The pause selector's arrows come out where the opener stands: it makes way while they are out,
// whichever way they came out or went back.
TEST_F(ReviewRun, TheOpenerMakesWayForThePauseSelectorsArrows) {
    startAt(kStart);
    answerQuiz(2, Answer::Wrong);
    startAt(kStart + kDay);
    ASSERT_EQ(opener(), "Review (1 due)");
    sim->run("click " + std::string(behaviour::root::kDelayToggle));
    ASSERT_TRUE(at(behaviour::root::kDelayNextSetting).visible());
    EXPECT_EQ(opener(), "") << "under the arrows";
    sim->run("click " + std::string(behaviour::root::kDelayNextSetting));
    EXPECT_EQ(opener(), "") << "a step of the selector leaves its arrows out";
    sim->run("click " + std::string(behaviour::root::kDelayToggle));
    EXPECT_EQ(opener(), "Review (1 due)") << "back once the arrows went";
}

// Review's card and role-play's stand in one place over the lesson menu: opening either closes
// the other, whether role-play is choosing a part or running, so neither lies over the other.
TEST_F(ReviewRun, TheReviewAndRolePlayCardsMakeWayForEachOther) {
    constexpr std::string_view kRolePlayOpener = "roleplay/roleplayopen";
    constexpr std::string_view kRolePlayCard = "roleplay/roleplaycard";
    startAt(kStart);
    answerQuiz(2, Answer::Wrong);
    startAt(kStart + kDay);
    ASSERT_EQ(opener(), "Review (1 due)");
    const auto rolePlayFrame = [&] { return at(kRolePlayCard).currentFrame(); };

    click(rn::kOpenerPath);
    ASSERT_TRUE(reviewing());
    click(kRolePlayOpener);
    EXPECT_EQ(rolePlayFrame(), 2) << "the chooser";
    EXPECT_FALSE(reviewing()) << "the review made way";
    EXPECT_EQ(opener(), "Review (1 due)") << "its item still due";

    click(rn::kOpenerPath);
    EXPECT_TRUE(reviewing());
    EXPECT_EQ(rolePlayFrame(), 1) << "the chooser made way";

    click(kRolePlayOpener);
    click(std::string(kRolePlayCard) + "/part1");
    ASSERT_EQ(rolePlayFrame(), 3) << "role-play runs";
    EXPECT_FALSE(reviewing());
    click(rn::kOpenerPath);
    EXPECT_TRUE(reviewing());
    EXPECT_EQ(rolePlayFrame(), 1) << "the run ended";
    click(rn::kKnewItPath);
    EXPECT_FALSE(reviewing());
    EXPECT_EQ(rolePlayFrame(), 1) << "and does not come back";
}

// A due sentence is said by its speaker in the conversation, which then waits on it; a take
// judged grades it and the review goes on; the learner moving the conversation ends it.
TEST_F(ReviewRun, ADueSentenceIsSaidAndATakeOfItGradesIt) {
    startAt(kStart);
    show(5);
    sayIt(say_it::withQuietAround(std::vector<float>(44100, 0.0f)));  // silence: "Try again"
    show(1);
    sayIt(say_it::withQuietAround(say_it::spokenTake("Hello! My name is Susan.", say_it::Voice::Kal16)));
    ASSERT_NE(kept().find("item s 1 "), std::string::npos) << kept();
    ASSERT_NE(kept().find("item s 5 "), std::string::npos) << kept();
    // A minute later: due after the sentence, so reviewed after it.
    sim->platform().setWallClock(kStart + 60);
    answerQuiz(6, Answer::Wrong);

    startAt(kStart + kDay + 60);
    ASSERT_EQ(opener(), "Review (2 due)") << "the sentence said well stays out of the way";
    click(rn::kOpenerPath);
    ASSERT_TRUE(reviewing());
    EXPECT_FALSE(at(rn::kOpenerPath).visible());
    EXPECT_EQ(at(rn::kTitlePath).text(), "Review 1 of 2");
    EXPECT_EQ(at("txtcon").currentFrame(), 5);
    EXPECT_EQ(at(rn::kPromptPath).text(), at("txtcon/sentence").text());
    EXPECT_TRUE(at("mysound").isPlaying()) << "its speaker says it";
    sim->run("tick 400");
    EXPECT_EQ(at("txtcon").currentFrame(), 5) << "the conversation waits on the sentence";
    EXPECT_FALSE(at("mysound").isPlaying());

    sayIt(say_it::withQuietAround(say_it::spokenTake("I'm from Canada.", say_it::Voice::Kal16)));
    EXPECT_EQ(at("practice/saymessage").text().rfind("Well said!", 0), 0u) << at("practice/saymessage").text();
    EXPECT_EQ(at(rn::kTitlePath).text(), "Review 1 of 2") << "the sentence and the take play first";
    sim->run("tick 300");
    EXPECT_EQ(at(rn::kTitlePath).text(), "Review 2 of 2");
    EXPECT_NE(at(rn::kPromptPath).text().find("___"), std::string::npos) << "the quiz's question";
    click(rn::kAgainPath);
    EXPECT_FALSE(reviewing());
    EXPECT_EQ(opener(), "");

    // The take of sentence 5 (right, after the wrong one) brings it back in 1 day, the question
    // answered "Again" too: seen when the course comes back to the foreground the next day.
    sim->run("deactivate");
    sim->platform().setWallClock(kStart + 2 * kDay + 60);
    EXPECT_EQ(opener(), "");
    sim->run("activate");
    EXPECT_EQ(opener(), "Review (2 due)");
    startAt(kStart + 2 * kDay + 60);
    EXPECT_EQ(opener(), "Review (2 due)");
    click(rn::kOpenerPath);
    ASSERT_TRUE(reviewing());
    click("nextb");
    EXPECT_FALSE(reviewing()) << "the learner took the conversation elsewhere";
    EXPECT_EQ(opener(), "Review (2 due)");
    click(rn::kOpenerPath);
    click(rn::kDonePath);
    EXPECT_FALSE(reviewing());
}

}  // namespace
}  // namespace review
