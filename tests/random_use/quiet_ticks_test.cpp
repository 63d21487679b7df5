// The window sleeps through quiet ticks and skips them on waking. Two simulators take the same
// seeded random use of the whole course, one ticking every tick, the other skipping the quiet
// ones as the window does: every answer and, after every command, every clip must agree.
//
// COURSE_RANDOM_USE_SEEDS and COURSE_RANDOM_USE_STEPS widen the run by hand;
// COURSE_RANDOM_USE_SCRIPTS=DIR writes each seed's script there (seed-N.script), for course-sim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "random_learner.h"
#include "random_use_package.h"
#include "simulator.h"

namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Every clip on the stage: path, frame, playing or stopped, shown or hidden, and its text.
std::string everyClip(stage::Stage& stage) {
    std::string all;
    std::vector<stage::ClipRef> todo{stage.root()};
    while (!todo.empty()) {
        const stage::ClipRef clip = todo.back();
        todo.pop_back();
        all += clip.path() + ' ' + std::to_string(clip.currentFrame()) + (clip.isPlaying() ? '>' : '|') +
               (clip.visible() ? '+' : '-') + clip.text() + '\n';
        for (const stage::Placement& placement : clip.symbol().placements)
            if (auto child = clip.findChild(placement.instanceName); child && !placement.instanceName.empty())
                todo.push_back(*child);
    }
    return all;
}

// The timeline sound as the window's mixer is told of it: which clip sounds what, from where.
std::string sounding(stage::Stage& stage) {
    std::vector<stage::SoundingClip> clips;
    stage.soundingClips(clips);
    std::string all;
    for (const stage::SoundingClip& clip : clips)
        all += stage::ClipRef(&stage, clip.clip).path() + ' ' + clip.segment->sound + ' ' +
               std::to_string(clip.seconds) + '\n';
    return all;
}

// `tick N` as the window carries it out: the quiet ticks at once, the others one by one. The
// simulator's own tick hands over the background work's results first; so does this.
void tickSkippingQuiet(sim::Simulator& simulator, long count, long& skipped) {
    simulator.platform().finishBackgroundWork();
    long done = 0;
    while (done < count && !simulator.exitCode()) {
        const auto quiet = static_cast<long>(simulator.course().stage().skipQuietTicks(count - done));
        done += quiet;
        skipped += quiet;
        if (done < count) {
            simulator.course().tick();
            ++done;
        }
    }
}

TEST(RandomUse, SkippingQuietTicksAnswersAndLeavesEveryClipAsTickingDoes) {
    const int seeds = fromEnvironment("COURSE_RANDOM_USE_SEEDS", 4);
    const int steps = fromEnvironment("COURSE_RANDOM_USE_STEPS", 1500);
    long skipped = 0, ticked = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        std::ostringstream tickingAnswers, skippingAnswers;
        sim::Simulator ticking(random_use::package(), tickingAnswers);
        sim::Simulator skipping(random_use::package(), skippingAnswers);
        ticking.launch();
        skipping.launch();
        random_use::RandomLearner learner(static_cast<unsigned>(100 + seed));
        std::string script;
        for (int step = 0; step < steps && !ticking.exitCode(); ++step) {
            const std::string line = learner.nextLine(ticking.course().stage());
            script += line + "\n";
            ticking.run(line);
            // The two runs' workers take turns: the recogniser is not read by two at once.
            ticking.platform().waitForBackgroundWork();
            if (std::string_view(line).starts_with("tick")) {
                const long count = line.size() > 5 ? std::stol(line.substr(5)) : 1;
                ticked += count;
                tickSkippingQuiet(skipping, count, skipped);
            } else {
                skipping.run(line);
            }
            skipping.platform().waitForBackgroundWork();
            ASSERT_EQ(skippingAnswers.str(), tickingAnswers.str()) << "seed " << seed << ", step " << step << ":\n"
                                                                   << script;
            tickingAnswers.str("");
            skippingAnswers.str("");
            ASSERT_EQ(everyClip(skipping.course().stage()), everyClip(ticking.course().stage()))
                << "seed " << seed << ", step " << step << ":\n"
                << script;
            ASSERT_EQ(sounding(skipping.course().stage()), sounding(ticking.course().stage()))
                << "seed " << seed << ", step " << step << ":\n"
                << script;
            ASSERT_EQ(skipping.course().stage().ticks(), ticking.course().stage().ticks());
            ASSERT_EQ(skipping.exitCode(), ticking.exitCode());
        }
        if (const char* folder = std::getenv("COURSE_RANDOM_USE_SCRIPTS"))
            std::ofstream(std::string(folder) + "/seed-" + std::to_string(100 + seed) + ".script") << script;
    }
    // Where nothing was ever skipped the comparison would prove nothing.
    EXPECT_GT(skipped, ticked / 10) << "quiet ticks skipped of " << ticked;
    std::cout << "quiet ticks: " << skipped << " of " << ticked << " skipped\n";
}

}  // namespace
