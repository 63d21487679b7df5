// From a tap on the play button to the first audible sample leaving the mixer, headless, with the built
// narration: the tap's handler, the sync of the timeline sound (which opens and decodes the
// sentence's segment) and the mixer's blocks until one carries sound. The window's loop syncs
// right after input, so the only wait not counted here is the device asking for its next block
// (at most one 1024-frame block, 23.2 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "behaviour/root_controls.h"
#include "course/course.h"
#include "audio/audio_engine.h"
#include "audio/narration_index.h"
#include "content/load_package.h"
#include "platform/headless/headless_platform.h"
#include "stage/stage.h"

namespace {

constexpr std::size_t kBlock = 1024;

void BM_TapPlayToFirstSound(benchmark::State& state) {
    const content::Package package =
        content::loadPackage(COURSE_SOURCE_DIR "/course", {COURSE_BINARY_DIR "/narration"});
    std::vector<stage::SoundingClip> sounding;
    std::vector<float> block(2 * kBlock);
    double audioFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::HeadlessPlatform platform;
        course::Course course(package, platform);
        // A fresh engine each time: the segment is not yet decoded, as after a start-up.
        audio::AudioEngine engine;
        for (const auto& [name, asset] : package.sounds) {
            if (asset.narration) engine.sounds().add(name, asset.file);
        }
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
        course.stage().click(course.stage().at(behaviour::root::kPause));
        state.ResumeTiming();

        course.stage().click(course.stage().at(behaviour::root::kPlay));
        course.stage().soundingClips(sounding);
        engine.syncTimeline(sounding);
        std::size_t frames = 0;
        for (bool heard = false; !heard && frames < 10 * audio::kMixRate; frames += kBlock) {
            engine.mixer().render(block.data(), kBlock);
            for (std::size_t i = 0; i < block.size() && !heard; ++i) {
                if (std::abs(block[i]) > 0.001f) {
                    heard = true;
                    frames += i / 2;
                }
            }
        }
        audioFrames = static_cast<double>(frames - kBlock);
    }
    // Time in the sound itself before the first audible sample (the fade-in and a soft onset).
    state.counters["sound_ms"] = audioFrames * 1000.0 / audio::kMixRate;
}
BENCHMARK(BM_TapPlayToFirstSound)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
