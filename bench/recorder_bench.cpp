// The recorder's costs: the time to answer one request of the sound output (8192 frames from a
// long take), and the memory a recording holds per second, with what the stop adds. Memory is
// counted by this program's own operator new.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "behaviour/root_controls.h"
#include "content/load_package.h"
#include "course/course.h"
#include "recorder/counted_allocations.h"
#include "recorder/device_stand_in.h"
#include "recorder/names.h"
#include "stage/stage.h"

namespace {

// A control inside the recorder's panel, by its path from the root.
std::string recorderPath(std::string_view child) {
    return std::string(recorder::names::kPanel) + "/" + std::string(child);
}

constexpr std::size_t kRate = 44100;
constexpr std::size_t kMicBlock = 1024;  // what SDL's capture hands over at a time

// The course on the stand-in device with the recorder panel open.
struct OpenRecorder {
    explicit OpenRecorder(const content::Package& package) : course(package, device) {
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
        click(behaviour::root::kRecorderOpener);
        for (int i = 0; i < 17; ++i) course.tick();
    }
    void click(std::string_view path) { course.stage().click(course.stage().at(path)); }
    // `seconds` of microphone blocks, as the capture delivers them.
    void say(double seconds, const std::vector<float>& block) {
        const auto blocks = static_cast<std::size_t>(seconds * kRate / kMicBlock);
        for (std::size_t i = 0; i < blocks; ++i) device.receiver_(block);
    }

    bench::DeviceStandIn device;
    course::Course course;
};

const content::Package& package() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

void BM_AnswerOneOutputRequest(benchmark::State& state) {
    OpenRecorder run(package());
    const std::vector<float> block(kMicBlock, 0.25f);
    run.click(recorderPath(recorder::names::kRecordToggle));
    run.say(60, block);
    run.click(recorderPath(recorder::names::kRecordToggle));
    run.click(recorderPath(recorder::names::kPlayToggle));

    // The output's side, as the mixer's feeding does it: frames appended to a block it reuses.
    std::vector<float> answer;
    answer.reserve(2 * 8192);
    platform::SoundRequest request;
    request.maxFrames = 8192;
    request.write = [&answer](float left, float right) {
        answer.push_back(left);
        answer.push_back(right);
    };
    std::size_t frames = 0;
    for (auto _ : state) {
        answer.clear();
        run.device.feeder_(request);
        frames += answer.size() / 2;
        if (answer.size() / 2 < 8192) {
            // The take has run out: its end rewinds it, and the next playback starts over.
            state.PauseTiming();
            run.device.done_();
            run.click(recorderPath(recorder::names::kPlayToggle));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(answer.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
}
BENCHMARK(BM_AnswerOneOutputRequest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Memory held by a recording of `seconds`, per second and per sample, what stopping it adds
// at its peak (the take moves into the playback buffer, so nothing should be added), and what
// is still held once the panel is closed.
void BM_MemoryHeldByARecording(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    long long whileRecording = 0, atStop = 0, afterStop = 0, afterClosing = 0;
    std::size_t samples = 0;
    for (auto _ : state) {
        OpenRecorder run(package());
        const std::vector<float> block(kMicBlock, 0.25f);
        run.click(recorderPath(recorder::names::kRecordToggle));
        const long long before = bench::liveBytes();
        run.say(seconds, block);
        samples = static_cast<std::size_t>(seconds * kRate / kMicBlock) * kMicBlock;
        whileRecording = bench::liveBytes() - before;
        bench::resetPeak();
        const long long beforeStop = bench::liveBytes();
        run.click(recorderPath(recorder::names::kRecordToggle));
        atStop = bench::peakBytes() - beforeStop;
        afterStop = bench::liveBytes() - before;
        run.click(recorderPath(recorder::names::kExit));
        afterClosing = bench::liveBytes() - before;
    }
    state.counters["bytes_per_second"] = static_cast<double>(whileRecording) / seconds;
    state.counters["bytes_per_sample"] = static_cast<double>(whileRecording) / static_cast<double>(samples);
    state.counters["added_at_stop"] = static_cast<double>(atStop);
    state.counters["held_after_stop"] = static_cast<double>(afterStop);
    state.counters["held_after_closing"] = static_cast<double>(afterClosing);
}
BENCHMARK(BM_MemoryHeldByARecording)->Arg(10)->Arg(60)->Arg(180)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
