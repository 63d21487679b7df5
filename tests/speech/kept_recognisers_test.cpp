// Recognisers handed from one listener of the process to the next: reused only when read from
// the same model files with the same words taught, and never held by two listeners at once.
#include <gtest/gtest.h>

#include <memory>

#include "speech/recogniser/listener.h"

namespace speech {
namespace {

const std::vector<Pronunciation> kNames = {{"ravy", "R AA V IY"}};

TEST(KeptRecognisers, TheNextListenerTakesTheOneReadWithTheSameWords) {
    const Recogniser* first = nullptr;
    {
        Listener listener({}, kNames);
        first = &listener.recogniser();
        EXPECT_TRUE(first->knows("ravy"));
    }
    Listener next({}, kNames);
    EXPECT_EQ(&next.recogniser(), first);
    EXPECT_TRUE(next.recogniser().knows("ravy"));
}

TEST(KeptRecognisers, OneTaughtOtherWordsIsNotTaken) {
    {
        Listener taught({}, kNames);
        ASSERT_TRUE(taught.recogniser().knows("ravy"));
    }
    // A listener of another course must not hear the first course's names.
    Listener untaught;
    EXPECT_FALSE(untaught.recogniser().knows("ravy"));
}

TEST(KeptRecognisers, TwoListenersAliveAtOnceHaveOneEach) {
    {
        Listener earlier({}, kNames);
        earlier.recogniser();
    }
    Listener a({}, kNames);
    Listener b({}, kNames);
    EXPECT_NE(&a.recogniser(), &b.recogniser());
    // Both still hear: neither was left with a recogniser the other freed.
    const std::vector<short> silence(kModelRate / 2, 0);
    EXPECT_TRUE(a.recogniser().align(silence, {"ravy", "hello"}).words.empty());
    EXPECT_TRUE(b.recogniser().align(silence, {"ravy", "hello"}).words.empty());
}

}  // namespace
}  // namespace speech
