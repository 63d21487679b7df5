// Cost of mixing one 1024-frame block with four timeline sounds playing: two mono narration-like
// voices and two stereo ones, all past their fade-in, at full volume.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_engine.h"

namespace {

constexpr std::size_t kBlockFrames = 1024;
constexpr int kSoundSeconds = 60;

audio::SoundData noise(int channels, std::uint32_t seed) {
    audio::SoundData sound;
    sound.channels = channels;
    sound.samples.resize(static_cast<std::size_t>(kSoundSeconds) * audio::kMixRate *
                         static_cast<std::size_t>(channels));
    for (std::int16_t& sample : sound.samples) {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<std::int16_t>(static_cast<std::int32_t>(seed >> 16) - 32768) / 4;
    }
    return sound;
}

void mixFourSounds(benchmark::State& state) {
    audio::AudioEngine engine;
    const std::array<std::string, 4> names = {"narration1", "narration2", "music", "effect"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine.sounds().add(names[i], noise(i < 2 ? 1 : 2, static_cast<std::uint32_t>(i + 1)));
    }
    std::vector<float> out(2 * kBlockFrames);
    std::vector<audio::TimelineVoice> voices;
    for (std::uint32_t i = 0; i < names.size(); ++i) voices.push_back({stage::ClipId{i, 1}, names[i], 0.0});
    // Every voice stopped, then started again at the beginning of its sound and rendered past
    // its fade-in, so the timed blocks are all steady mixing.
    const auto restart = [&] {
        engine.syncTimeline(std::span<const audio::TimelineVoice>());
        engine.mixer().render(out.data(), kBlockFrames);
        engine.pump();
        engine.syncTimeline(std::span<const audio::TimelineVoice>(voices));
        engine.mixer().render(out.data(), kBlockFrames);
    };
    restart();
    std::size_t played = 0;
    for (auto _ : state) {
        if (played + kBlockFrames > static_cast<std::size_t>(kSoundSeconds - 1) * audio::kMixRate) {
            state.PauseTiming();
            restart();
            played = 0;
            state.ResumeTiming();
        }
        engine.mixer().render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        played += kBlockFrames;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlockFrames));
}
BENCHMARK(mixFourSounds);

}  // namespace

BENCHMARK_MAIN();
