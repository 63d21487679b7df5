// Say it's recogniser on the desktop, for comparison with the page's worker under node
// (bench/say_it_worker_bench.mjs) on the same take, the course's narration of sentence 1:
//   reading: the time to read the recogniser over the full dictionary and over the pruned one;
//   judging: the time the in-process Listener takes to judge the take (median of 9 runs).
// Run pinned to one core, after ./test: taskset -c 2 build/bench/bench_say_it_take
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "audio/sound_data.h"
#include "content/load_package.h"
#include "practice/say_it_words.h"
#include "say_it/narrated_take.h"
#include "speech/recogniser/listener.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main() {
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    const auto taught = practice::pronunciations(package);
    const say_it::NarratedTake take = say_it::narratedTake(package, 1);
    speech::ModelFiles pruned;
    pruned.dictionary = COURSE_BINARY_DIR "/say-it/course.dict";
    for (const auto& [name, files] : {std::pair{"full", speech::ModelFiles{}}, std::pair{"pruned", pruned}}) {
        speech::Listener listener(files, taught);
        const Clock::time_point start = Clock::now();
        listener.recogniser();
        std::printf("reading the recogniser over the %s dictionary: %.3f s\n", name, secondsSince(start));
        std::vector<double> runs;
        for (int i = 0; i < 9; ++i) {
            const Clock::time_point at = Clock::now();
            listener.judge(take.samples, audio::kMixRate, take.words);
            runs.push_back(secondsSince(at));
        }
        std::sort(runs.begin(), runs.end());
        std::printf("judging sentence 1's narration (%.2f s of sound) over the %s dictionary: %.3f s median\n",
                    static_cast<double>(take.samples.size()) / audio::kMixRate, name, runs[runs.size() / 2]);
    }
    return 0;
}
