// The SDL device end to end through SDL's own stand-in drivers: under the dummy driver nothing is
// heard yet sounds still complete in real time; under the disk driver the frames mixed for the
// device and the samples captured from it can be read back from files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound_device.h"
#include "audio/scratch_folder.h"

namespace window {
namespace {

// Pumps as the logic loop would until `done` holds; a generous bound only for a stuck device.
void pumpUntil(SoundDevice& device, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        device.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class SdlSoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = audio::testing::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIOFILEIN");
        std::filesystem::remove_all(folder);
    }
    // A sound of `frames` frames of `value` on both sides.
    static platform::SoundFeeder constantFeeder(std::size_t frames, float value, std::size_t& given) {
        return [frames, value, &given](platform::SoundRequest& request) {
            for (std::size_t i = 0; i < request.maxFrames && given < frames; ++i, ++given)
                request.write(value, value);
        };
    }

    std::filesystem::path folder;
};

TEST_F(SdlSoundDeviceTest, RunsSilentUnderTheDummyDriverAndStillCompletesSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundDevice device;
    EXPECT_TRUE(device.silent());
    std::size_t given = 0;
    int notices = 0;
    device.startSound(constantFeeder(2205, 0.5f, given), [&] { ++notices; });
    pumpUntil(device, [&] { return notices > 0; });
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(given, 2205u);
}

TEST_F(SdlSoundDeviceTest, PlaysTheMixedFramesThroughThePlaybackDevice) {
    const std::filesystem::path written = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
    constexpr std::size_t kFrames = 4410;
    {
        SoundDevice device;
        ASSERT_FALSE(device.silent());
        device.setVolume(0.5);
        std::size_t given = 0;
        int notices = 0;
        device.startSound(constantFeeder(kFrames, 0.25f, given), [&] { ++notices; });
        pumpUntil(device, [&] { return notices > 0; });
        EXPECT_EQ(notices, 1);
    }
    std::ifstream in(written, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f) ++first;
    ASSERT_GE(samples.size(), first + 2 * kFrames) << "fewer frames reached the device than were given";
    for (std::size_t i = 0; i < 2 * kFrames; ++i) ASSERT_EQ(samples[first + i], 0.125f) << "sample " << i;
    for (std::size_t i = first + 2 * kFrames; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0.0f) << "sample " << i;
}

TEST_F(SdlSoundDeviceTest, DeliversCapturedSamplesWhileAttachedWithTheGain) {
    const std::filesystem::path input = folder / "in.raw";
    std::vector<float> recorded(8000);
    for (std::size_t i = 0; i < recorded.size(); ++i) recorded[i] = static_cast<float>(i % 100) / 256.0f;
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(recorded.data()),
               static_cast<std::streamsize>(recorded.size() * sizeof(float)));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);

    SoundDevice device;
    ASSERT_TRUE(device.hasMicrophone());
    EXPECT_EQ(device.micPermission(), platform::MicPermission::Granted);
    device.setMicSettings({0, 100, 44});
    std::vector<float> received;
    int lost = 0;
    device.attachMic(
        [&](std::span<const float> block) { received.insert(received.end(), block.begin(), block.end()); },
        [&] { ++lost; });
    pumpUntil(device, [&] { return received.size() >= recorded.size(); });
    device.detachMic();
    ASSERT_GE(received.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(received[i], 2 * recorded[i]) << "sample " << i;

    const std::size_t atDetach = received.size();
    for (int i = 0; i < 20; ++i) {
        device.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(received.size(), atDetach) << "samples arrived after detaching";
    EXPECT_EQ(lost, 0) << "a microphone detached by the course was not lost";
}

TEST_F(SdlSoundDeviceTest, ACaptureDeviceThatGoesAwayEndsDeliveryAndTellsTheReceiverOnce) {
    const std::filesystem::path input = folder / "in.raw";
    const std::vector<float> recorded(20000, 0.25f);
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(recorded.data()),
               static_cast<std::streamsize>(recorded.size() * sizeof(float)));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);

    SoundDevice device;
    std::size_t received = 0;
    int lost = 0;
    device.attachMic([&](std::span<const float> block) { received += block.size(); }, [&] { ++lost; });
    pumpUntil(device, [&] { return received > 0; });
    const SDL_AudioDeviceID capture = device.captureDevice();
    ASSERT_NE(capture, 0u);
    device.captureDeviceRemoved(capture + 1);
    EXPECT_EQ(lost, 0) << "another device went away";
    device.captureDeviceRemoved(capture);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(device.captureDevice(), 0u) << "the capture device is closed";
    const std::size_t atLoss = received;
    for (int i = 0; i < 20; ++i) {
        device.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(received, atLoss) << "samples arrived after the device went away";
    EXPECT_EQ(lost, 1);
}

// With the output gone, what plays on demand still runs to its end in real time and gives its
// notice, so a playback in the recorder ends as if heard; the learner is told once.
TEST_F(SdlSoundDeviceTest, APlaybackDeviceThatGoesAwayLeavesTheSilentClockToFinishSounds) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
    SoundDevice device;
    ASSERT_FALSE(device.silent());
    EXPECT_EQ(device.takeProblems(), std::vector<std::string>{});
    const SDL_AudioDeviceID playback = device.playbackDevice();
    device.playbackDeviceRemoved(playback + 1);
    EXPECT_FALSE(device.silent()) << "another device went away";
    device.playbackDeviceRemoved(playback);
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(device.takeProblems(),
              std::vector<std::string>{"no sound: the sound device was removed; the course runs on without sound"});
    EXPECT_EQ(device.takeProblems(), std::vector<std::string>{}) << "told once";
    std::size_t given = 0;
    int notices = 0;
    device.startSound(constantFeeder(4410, 0.5f, given), [&] { ++notices; });
    pumpUntil(device, [&] { return notices > 0; });
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(given, 4410u);
}

TEST_F(SdlSoundDeviceTest, ACaptureDeviceThatWillNotOpenCountsAsLostAtTheNextPump) {
    // A driver SDL does not know starts no audio at all, so no capture device can open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundDevice device;
    int lost = 0;
    device.attachMic([](std::span<const float>) {}, [&] { ++lost; });
    EXPECT_EQ(lost, 0) << "never told inside attachMic";
    device.pump();
    EXPECT_EQ(lost, 1);
    device.pump();
    EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace window
