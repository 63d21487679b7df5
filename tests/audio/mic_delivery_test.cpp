// Microphone delivery: rate and gain settings, the silence level, and that only samples captured
// while a receiver is attached reach it.
#include <gtest/gtest.h>

#include <vector>

#include "audio/mic_delivery.h"

namespace audio {
namespace {

TEST(MicSettings, RateInKilohertzMapsToACaptureRate) {
    struct Case {
        int khz;
        int rate;
    };
    // The requested rate need not match a real one: 45 lies between two rates in the table and
    // takes the nearer, 44100, while 0 and 96 fall outside it and land on 5512 and 48000.
    for (const Case c : {Case{44, 44100}, Case{48, 48000}, Case{22, 22050}, Case{11, 11025}, Case{8, 8000},
                         Case{5, 5512}, Case{16, 16000}, Case{0, 5512}, Case{45, 44100}, Case{96, 48000}}) {
        EXPECT_EQ(captureRate(c.khz), c.rate) << c.khz << " kHz";
    }
}

TEST(MicSettings, GainFiftyIsUnity) {
    struct Case {
        double gain;
        float factor;
    };
    // The factor is gain / 50 held between 0 and 2: 25 gives 0.5, while 150 would give 3 but stays
    // at 2.
    for (const Case c :
         {Case{50, 1.0f}, Case{0, 0.0f}, Case{100, 2.0f}, Case{25, 0.5f}, Case{-10, 0.0f}, Case{150, 2.0f}}) {
        EXPECT_EQ(gainFactor(c.gain), c.factor) << "gain " << c.gain;
    }
}

class MicDeliveryTest : public ::testing::Test {
protected:
    // Goes straight into the ring, so a test needs no device; the samples wait there until pump().
    void capture(const std::vector<float>& samples) { mic.ring().push(samples); }
    void attach() {
        mic.attach([this](std::span<const float> block) {
            blocks.push_back(block.size());
            received.insert(received.end(), block.begin(), block.end());
        });
    }

    MicDelivery mic;
    std::vector<float> received;
    std::vector<std::size_t> blocks;
};

TEST_F(MicDeliveryTest, DeliversWhatWasCapturedWhileAttachedWithTheGain) {
    struct Case {
        double gain;
        std::vector<float> expected;
    };
    const std::vector<float> input = {0.1f, -0.3f, 0.7f, 0.0f};
    // At gain 100 the 0.7 would double to 1.4, so it is expected clipped to 1.0.
    const Case cases[] = {{50, input},
                          {100, {0.2f, -0.6f, 1.0f, 0.0f}},
                          {25, {0.05f, -0.15f, 0.35f, 0.0f}},
                          {0, {0.0f, 0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        received.clear();
        mic.setSettings({0, c.gain, 44});
        capture({0.9f});  // before attaching: never delivered
        attach();
        capture(input);
        mic.pump();
        // Exact comparison holds because the factors are 0 or powers of two, which scale these
        // floats without rounding.
        EXPECT_EQ(received, c.expected) << "gain " << c.gain;
        mic.detach();
    }
}

TEST_F(MicDeliveryTest, BlocksQuieterThanTheSilenceLevelAreLeftOut) {
    attach();
    mic.setSettings({10, 50, 44});
    capture({0.05f, -0.02f});
    mic.pump();
    // The level judges a block by its loudest sample: 0.2 carries the quiet 0.05 through with it.
    // The pump between the captures keeps the first pair a block of its own.
    capture({0.05f, -0.2f});
    mic.pump();
    EXPECT_EQ(received, (std::vector<float>{0.05f, -0.2f}));

    received.clear();
    mic.setSettings({0, 50, 44});
    capture({0.0f, 0.0f, 0.0f});
    mic.pump();
    EXPECT_EQ(received.size(), 3u) << "level 0 counts nothing as silence";
}

TEST_F(MicDeliveryTest, DetachingEndsDeliveryAndDropsWhatWaited) {
    attach();
    capture({0.1f});
    mic.pump();
    capture({0.2f});
    // The 0.2 is still waiting here; neither the pump without a receiver nor the one after
    // attaching again may deliver it.
    mic.detach();
    mic.pump();
    attach();
    mic.pump();
    EXPECT_EQ(received, (std::vector<float>{0.1f}));
}

TEST_F(MicDeliveryTest, AReceiverMayDetachItselfMidDelivery) {
    mic.attach([this](std::span<const float> block) {
        blocks.push_back(block.size());
        mic.detach();
    });
    // Three blocks wait, so one pump has more to hand over after the receiver detaches within the
    // first.
    capture(std::vector<float>(3 * MicDelivery::kBlockSamples, 0.5f));
    mic.pump();
    EXPECT_EQ(blocks, (std::vector<std::size_t>{MicDelivery::kBlockSamples}));
    EXPECT_FALSE(mic.attached());
}

TEST_F(MicDeliveryTest, LongCapturesArriveInWholeBlocksOfBoundedSize) {
    attach();
    capture(std::vector<float>(MicDelivery::kBlockSamples + 10, 0.25f));
    mic.pump();
    // The 10 samples left over come in the same pump as a short block, not held back until a block
    // fills.
    EXPECT_EQ(blocks, (std::vector<std::size_t>{MicDelivery::kBlockSamples, 10}));
    EXPECT_EQ(received.size(), MicDelivery::kBlockSamples + 10);
}

}  // namespace
}  // namespace audio
