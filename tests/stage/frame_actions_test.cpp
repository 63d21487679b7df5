// Actions attached to a symbol's frames, one at a time or many at once: each frame finds its
// own action whatever the order of attaching, and a frame that already carries one refuses
// a second without losing the first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "stage/script_book.h"

namespace {

using stage::Action;
using stage::FrameActions;

// An action that says which frame it was attached to when run.
Action saying(int frame, std::vector<int>& said) {
    return [frame, &said](stage::ClipRef) { said.push_back(frame); };
}

std::vector<int> runEvery(const FrameActions& actions, int lastFrame) {
    std::vector<int> ran;
    for (int frame = 1; frame <= lastFrame; ++frame)
        if (const Action* action = actions.at(frame)) {
            (*action)(stage::ClipRef{});
            ran.push_back(frame);
        }
    return ran;
}

TEST(FrameActions, ABatchInterleavesWithActionsAlreadyAttached) {
    std::vector<int> said;
    FrameActions actions;
    actions.frame(10, saying(10, said)).frame(2, saying(2, said)).frame(30, saying(30, said));
    std::vector<std::pair<int, Action>> batch;
    for (int frame : {25, 5, 31, 1, 11}) batch.emplace_back(frame, saying(frame, said));
    actions.frames(std::move(batch));

    EXPECT_EQ(runEvery(actions, 40), (std::vector<int>{1, 2, 5, 10, 11, 25, 30, 31}));
    EXPECT_EQ(said, (std::vector<int>{1, 2, 5, 10, 11, 25, 30, 31}));  // each frame its own action
    EXPECT_EQ(actions.lastFrame(), 31);
}

TEST(FrameActions, ASecondActionOnAFrameIsRefusedAndTheFirstKept) {
    struct Case {
        const char* what;
        std::vector<int> batch;
    };
    const Case cases[] = {
        {"a frame already carrying one", {4, 7}},
        {"the same frame twice in one batch", {8, 9, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> said;
        FrameActions actions;
        actions.frame(3, saying(3, said)).frame(7, saying(7, said));
        std::vector<std::pair<int, Action>> batch;
        for (int frame : c.batch) batch.emplace_back(frame, saying(frame, said));
        EXPECT_THROW(actions.frames(std::move(batch)), std::logic_error);
        EXPECT_EQ(runEvery(actions, 20), (std::vector<int>{3, 7}));
        EXPECT_EQ(said, (std::vector<int>{3, 7}));
        EXPECT_THROW(actions.frame(7, saying(70, said)), std::logic_error);
    }
}

}  // namespace
