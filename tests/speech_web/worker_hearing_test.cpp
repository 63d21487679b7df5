// The page's module's side of Say it's worker: what WorkerHearing posts to the worker (the
// taught words once, each take with its number, samples and words), messages posted before
// the worker is attached delivered on attaching in order, and each answer handed to its own
// take's callback: a judgement, "cannot listen" for an empty line, and every take waiting
// answered so when the worker fails.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <optional>

#include "speech/judgement_wire.h"
#include "speech/web/worker_hearing.h"
#include "speech_web/fake_worker.h"

namespace speech {
namespace {

struct WorkerHearing : ::testing::Test {
    void SetUp() override { testing::resetPage(); }
    static void attachFake() { testing::attachFakeWorker(); }
    static int postedCount() { return testing::postedCount(); }
    static void answer(int id, const char* line) { testing::answerAsTheWorker(id, line); }
    static SpokenTake take(std::vector<float> samples, std::vector<std::string> sentence) {
        return {std::make_shared<const std::vector<float>>(std::move(samples)), 44100, std::move(sentence)};
    }
};

TEST_F(WorkerHearing, PostsTheTaughtWordsOnceAndEachTakeAfterThem) {
    const auto hearing = makeWorkerHearing();
    hearing->getReady({{"ravy", "R EY V IY"}}, [] {});
    hearing->getReady({{"ravy", "R EY V IY"}}, [] {});
    hearing->judge(take({0.5f, -0.25f}, {"Hello", "Susan"}), [](std::optional<Judgement>) {});
    EXPECT_EQ(postedCount(), 0) << "nothing reaches a worker before one is attached";
    attachFake();
    ASSERT_EQ(postedCount(), 2) << "getting ready is posted once";
    EXPECT_TRUE(EM_ASM_INT({
        var ready = Module.posted[0];
        return ready.type == 'ready' && ready.taught == 'ravy\tR EY V IY\n';
    }));
    EXPECT_TRUE(EM_ASM_INT({
        var take = Module.posted[1];
        return take.type == 'judge' && take.id > 0 && take.rate == 44100 && take.samples.length == 2 &&
               take.samples[0] == 0.5 && take.samples[1] == -0.25 && take.sentence == 'Hello\nSusan\n' &&
               !('courseWords' in take);
    }));
}

TEST_F(WorkerHearing, EachAnswerReachesItsOwnTake) {
    attachFake();
    const auto hearing = makeWorkerHearing();
    std::vector<std::pair<int, std::optional<Judgement>>> answers;
    hearing->judge(take({0}, {"Hello"}), [&](std::optional<Judgement> j) { answers.emplace_back(1, j); });
    hearing->judge(take({0}, {"Hello", "Susan"}), [&](std::optional<Judgement> j) { answers.emplace_back(2, j); });
    const int first = EM_ASM_INT({ return Module.posted[0].id; });
    const int second = EM_ASM_INT({ return Module.posted[1].id; });
    ASSERT_NE(first, second);
    answer(second, "1 1 2 hm");
    answer(first, "");
    answer(first, "0 1 1 h");  // a second answer to a take already answered is dropped
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 2);
    ASSERT_TRUE(answers[0].second);
    EXPECT_EQ(encodeJudgement(*answers[0].second), "1 1 2 hm");
    EXPECT_EQ(answers[1].first, 1);
    EXPECT_FALSE(answers[1].second) << "an empty line is cannot listen";
}

TEST_F(WorkerHearing, AWorkerThatFailsLeavesNoTakeUnanswered) {
    attachFake();
    const auto hearing = makeWorkerHearing();
    int cannotListen = 0;
    std::vector<bool> judged;
    hearing->getReady({}, [&] { ++cannotListen; });
    hearing->judge(take({0}, {"Hello"}), [&](std::optional<Judgement> j) { judged.push_back(j.has_value()); });
    hearing->judge(take({0}, {"Hello"}), [&](std::optional<Judgement> j) { judged.push_back(j.has_value()); });
    EM_ASM({ Module['courseHearing'].failed(); });
    EXPECT_EQ(cannotListen, 1);
    EXPECT_EQ(judged, (std::vector<bool>{false, false}));
}

TEST_F(WorkerHearing, AnAnswerAfterTheCourseIsGoneCallsNothing) {
    attachFake();
    bool called = false;
    {
        const auto hearing = makeWorkerHearing();
        hearing->judge(take({0}, {"Hello"}), [&](std::optional<Judgement>) { called = true; });
    }
    answer(EM_ASM_INT({ return Module.posted[0].id; }), "0 1 1 h");
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace speech
