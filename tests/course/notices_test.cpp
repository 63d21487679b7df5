// The notices an owner of a change raises: heard in the order listened, once per identity
// however often the wiring runs, and by a listener that begins to listen while another is told.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/notices.h"
#include "stage/script_book.h"
#include "stage/stage.h"
#include "stage/symbol.h"

namespace {

struct Notices : ::testing::Test {
    stage::Symbol root;
    stage::ScriptBook scripts;
    stage::Stage stage{root, scripts};
    behaviour::Notice<int> shown;
    std::string heard;
};

TEST_F(Notices, ListenersHearInTheOrderTheyListenedOncePerIdentity) {
    shown.listen("place", [this](stage::Stage&, int n) { heard += "place" + std::to_string(n) + " "; });
    shown.listen("sayit", [this](stage::Stage&, int n) { heard += "sayit" + std::to_string(n) + " "; });
    // The wiring runs again (a frame visited twice): the same listener, in its first place.
    shown.listen("place", [this](stage::Stage&, int n) { heard += "PLACE" + std::to_string(n) + " "; });
    shown.raise(stage, 7);
    EXPECT_EQ(heard, "PLACE7 sayit7 ");
}

TEST_F(Notices, AListenerBegunWhileAnotherIsToldIsHeardFromThenOn) {
    shown.listen("first", [this](stage::Stage&, int n) {
        heard += "first" + std::to_string(n) + " ";
        shown.listen("late", [this](stage::Stage&, int m) { heard += "late" + std::to_string(m) + " "; });
        // Replacing itself while it runs leaves the running listener whole.
        shown.listen("first", [this](stage::Stage&, int m) { heard += "again" + std::to_string(m) + " "; });
    });
    shown.raise(stage, 1);
    shown.raise(stage, 2);
    EXPECT_EQ(heard, "first1 late1 again2 late2 ");
}

}  // namespace
