// A take played on the output: each sample on both channels in requests of at most 8192 frames
// whatever runs the take lies in, a stop midway, and the notice of its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "voice/playback.h"
#include "voice/take_buffer.h"
#include "voice/watched_device.h"

namespace voice::testing {
namespace {

struct TakePlayback : ::testing::Test {
    WatchedDevice device;
    Playback playback{device};
    int ended = 0;

    std::function<void()> counting() {
        return [this] { ++ended; };
    }
    // Pulls until the sound ends: the frames of each answer.
    std::vector<std::size_t> pullToEnd() {
        std::vector<std::size_t> answers;
        while (const auto block = device.headless.pullOutput()) answers.push_back(block->frames);
        return answers;
    }
};

std::vector<Frame> onBothChannels(const std::vector<float>& samples) {
    std::vector<Frame> frames;
    for (const float sample : samples) frames.push_back({sample, sample});
    return frames;
}

TEST_F(TakePlayback, PlaysEachSampleOnBothChannelsInRequestsOfAtMost8192WhateverItsRuns) {
    const auto samples = std::make_shared<const std::vector<float>>(ramp(20000, 3));
    TakeBuffer chunked(100000);
    ASSERT_EQ(chunked.append(*samples), samples->size());
    struct Case {
        const char* what;
        TakeRuns take;
    };
    const Case cases[] = {
        {"one vector", runsOf(samples)},
        {"chunks of a take buffer", [&chunked](std::size_t from, std::size_t most) { return chunked.run(from, most); }},
        {"runs of at most 1000 samples",
         [samples](std::size_t from, std::size_t most) {
             return std::span(*samples).subspan(std::min(from, samples->size()),
                                                std::min({most, std::size_t{1000}, samples->size() - from}));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        device.played.clear();
        ended = 0;
        playback.rewind();
        playback.start(k.take, counting());
        EXPECT_EQ(pullToEnd(), (std::vector<std::size_t>{8192, 8192, 3616}));
        EXPECT_EQ(device.played, onBothChannels(*samples));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(playback.playing());
    }
}

TEST_F(TakePlayback, StoppingMidwayEndsTheSoundAndTheNextStartGoesOnFromThere) {
    const auto samples = std::make_shared<const std::vector<float>>(ramp(20000, 0));
    playback.start(runsOf(samples), counting());
    ASSERT_TRUE(device.headless.pullOutput());
    device.calls();
    playback.stop();
    EXPECT_EQ(device.calls(), "soundStop");
    EXPECT_FALSE(device.headless.soundPlaying());
    EXPECT_FALSE(playback.playing());

    // The stopped sound's feeder and completion, still held by a slow device.
    platform::SoundRequest late;
    std::size_t lateFrames = 0;
    late.write = [&lateFrames](float, float) { ++lateFrames; };
    device.feeders.at(0)(late);
    device.completions.at(0)();
    EXPECT_EQ(lateFrames, 0u);
    EXPECT_EQ(ended, 0) << "a stopped take has not ended";

    device.played.clear();
    playback.start(runsOf(samples), counting());
    EXPECT_EQ(pullToEnd(), (std::vector<std::size_t>{8192, 20000 - 2 * 8192}));
    EXPECT_EQ(device.played.front(), (Frame{8192, 8192})) << "on from where it stopped";
    EXPECT_EQ(ended, 1);
}

TEST_F(TakePlayback, TheEndIsToldWhileTheSoundIsStillThePlaybacks) {
    const auto samples = std::make_shared<const std::vector<float>>(ramp(100, 0));
    enum class Then { Nothing, Stop, StartAgain };
    struct Case {
        const char* what;
        Then then;
        const char* callsAtTheEnd;
        bool playingAfter;
    };
    const Case cases[] = {
        {"a holder that only listens", Then::Nothing, "", false},
        {"a holder that stops within the notice tells the device", Then::Stop, "soundStop", false},
        {"a holder that starts anew within the notice keeps the new sound", Then::StartAgain,
         "soundStop soundStart", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ended = 0;
        playback.rewind();
        playback.start(runsOf(samples), [&] {
            ++ended;
            if (k.then == Then::Stop) playback.stop();
            if (k.then == Then::StartAgain) {
                playback.rewind();
                playback.start(runsOf(samples), nullptr);
            }
        });
        device.calls();
        ASSERT_TRUE(device.headless.pullOutput());
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(device.calls(), k.callsAtTheEnd);
        EXPECT_EQ(playback.playing(), k.playingAfter);
        EXPECT_EQ(device.headless.soundPlaying(), k.playingAfter);
        playback.stop();
        EXPECT_EQ(device.calls(), k.playingAfter ? "soundStop" : "") << "an ended sound is not stopped again";
    }
}

}  // namespace
}  // namespace voice::testing
