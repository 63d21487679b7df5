// The whole conversation left to run by itself, headless: from sentence 1 through all 302
// sentences, their narration and the shortest pause, back to sentence 1.
#include <benchmark/benchmark.h>

#include "conversation/names.h"
#include "course/course.h"
#include "content/load_package.h"
#include "platform/headless/headless_platform.h"
#include "stage/stage.h"

namespace {

// Times one full pass of the conversation per iteration. The package is loaded once, while each
// iteration builds and launches a new course and ticks it to the conversation with the clock
// paused.
void BM_AutoAdvanceLoop(benchmark::State& state) {
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::HeadlessPlatform platform;
        course::Course course(package, platform);
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
        stage::ClipRef conversationClip = course.stage().at(conversation::names::kConversation);
        state.ResumeTiming();

        ticks = 0;
        int sentence = 1;
        bool wrapped = false;
        while (!wrapped) {
            course.tick();
            ++ticks;
            const int now = conversationClip.currentFrame();
            // Frame 1 alone is not enough, since the pass also starts there; only a step straight
            // from 302 to 1 ends the loop.
            wrapped = now == 1 && sentence == 302;
            sentence = now;
        }
    }
    // The count restarts with every iteration, so this reports the last pass.
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_AutoAdvanceLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
