// A device that delivers late: a block, a request, a completion or a loss notice that comes
// after the capture or playback it belongs to has ended changes nothing, so the next one
// starts from where the learner left it.
#include <gtest/gtest.h>

#include <vector>

#include "course/course_run.h"
#include "platform/microphone_device.h"
#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

// Keeps every receiver, feeder and notice it was ever given, as a device whose notices are
// still under way when the course lets go of them.
class LateDevice final : public platform::MicrophoneDevice {
public:
    void attachMic(platform::MicReceiver receiver, platform::MicLost lost) override {
        receivers.push_back(std::move(receiver));
        losses.push_back(std::move(lost));
    }
    void detachMic() override {}
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) override {
        feeders.push_back(std::move(feeder));
        completions.push_back(std::move(done));
        return static_cast<platform::ChannelId>(feeders.size());
    }
    void stopSound(platform::ChannelId) override {}

    // One request to `feeder`: the frames' left values.
    static std::vector<float> request(const platform::SoundFeeder& feeder) {
        std::vector<float> left;
        platform::SoundRequest request;
        request.write = [&left](float l, float) { left.push_back(l); };
        feeder(request);
        return left;
    }

    std::vector<platform::MicReceiver> receivers;
    std::vector<platform::MicLost> losses;
    std::vector<platform::SoundFeeder> feeders;
    std::vector<platform::SoundCompletion> completions;
};

TEST(RecorderLateNotices, NoticesOfAnEndedCaptureOrPlaybackChangeNothing) {
    LateDevice device;
    course::Course course(course::testing::coursePackage(), device);
    stage::Stage& stage = course.stage();
    course.launch();
    while (stage.at("").currentFrame() < 201) course.tick();
    const auto click = [&stage](std::string_view path) { stage.click(stage.at(path)); };
    click("record");
    for (int i = 0; i < 17; ++i) course.tick();

    click("Recordd/rec_btn");
    device.receivers.back()(ramp(20000, 0));
    click("Recordd/rec_btn");
    click("Recordd/play_btn");
    ASSERT_EQ(LateDevice::request(device.feeders.back()).size(), 8192u);
    click("Recordd/play_btn");  // paused: the next playback goes on from sample 8192

    device.receivers.back()(ramp(100, -1));
    device.losses.back()();
    EXPECT_TRUE(LateDevice::request(device.feeders.back()).empty()) << "a request of the paused playback";
    device.completions.back()();
    EXPECT_FALSE(stage.at("Recordd/mic_note").visible()) << "the ended capture's loss is not this one's";

    click("Recordd/play_btn");
    const std::vector<float> next = LateDevice::request(device.feeders.back());
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), 8192.0f) << "the late request and completion left the read position alone";
    EXPECT_EQ(stage.at("Recordd/play_lab").currentFrame(), 2) << "still playing";
    click("Recordd/play_btn");

    click("Recordd/rec_btn");
    device.receivers.back()(ramp(50, 1000));
    click("Recordd/rec_btn");
    click("Recordd/play_btn");
    const std::vector<float> fresh = LateDevice::request(device.feeders.back());
    EXPECT_EQ(fresh, ramp(50, 1000)) << "the late block joined no take";
}

}  // namespace
}  // namespace recorder::testing
