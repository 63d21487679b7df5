// Seeded random use of the whole course through the simulator's own commands: taps on
// whatever controls stand on the stage, by path and by position, the pointer coming and
// going, typing of any text, keys, the lifecycle, the microphone, the sound output and the
// frame clock. After every command the course must hold what it promises; a failing seed
// prints the script that `course-sim` replays.
//
// COURSE_RANDOM_USE_SEEDS and COURSE_RANDOM_USE_STEPS widen the run by hand (the CI run is
// bounded to a few minutes); COURSE_RANDOM_USE_FIRST_SEED starts elsewhere than seed 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/names.h"
#include "conversation/names.h"
#include "grammar/names.h"
#include "lessons/names.h"
#include "promises.h"
#include "quiz/names.h"
#include "random_learner.h"
#include "random_use_package.h"
#include "recorder/names.h"
#include "simulator.h"
#include "vocabulary/names.h"

namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

TEST(RandomUse, EveryCommandKeepsTheCoursesPromises) {
    const int first = fromEnvironment("COURSE_RANDOM_USE_FIRST_SEED", 1);
    const int seeds = fromEnvironment("COURSE_RANDOM_USE_SEEDS", 24);
    const int steps = fromEnvironment("COURSE_RANDOM_USE_STEPS", 3000);
    long ran = 0;
    std::set<int> sentences;
    std::map<std::string, long> states;
    for (int seed = first; seed < first + seeds; ++seed) {
        std::ostringstream answers;
        sim::Simulator simulator(random_use::package(), answers);
        simulator.launch();
        random_use::RandomLearner learner(static_cast<unsigned>(seed));
        random_use::Promises promises;
        std::string script;
        for (int step = 0; step < steps && !simulator.exitCode(); ++step, ++ran) {
            const std::string line = learner.nextLine(simulator.course().stage());
            script += line + "\n";
            simulator.run(line);
            const std::string broken =
                promises.check(simulator.course().stage(), simulator.platform(), line, answers.str());
            answers.str("");
            ASSERT_EQ(broken, "") << "seed " << seed << ", step " << step << "; replay with course-sim:\n" << script;
            if (const auto shown = simulator.course().stage().find(conversation::names::kConversation))
                sentences.insert(shown->currentFrame());
        }
        for (const auto& [state, commands] : promises.statesSeen()) states[state] += commands;
    }
    // Each panel's promises were checked where they hold: open, and the recorder in each of
    // its states.
    const auto offRest = [](std::string_view path) { return std::string(path) + " off its rest frame"; };
    for (const std::string& state :
         {offRest(app::names::kAboutPanel), offRest(vocabulary::names::kPanel), offRest(quiz::names::kPanel),
          offRest(quiz::names::kQuestionsPath), offRest(grammar::names::kBoard),
          offRest(grammar::names::cardPath(grammar::names::kCards[0])), offRest(lessons::names::itemPath(1)),
          offRest(recorder::names::kPanel), std::string("recorder idle"), std::string("recording"),
          std::string("playing"), std::string("recording and playing"), std::string("verdict c"),
          std::string("verdict w"), std::string("verdict n"), std::string("saying it")})
        EXPECT_GT(states[state], 0) << "no command left the course in the state \"" << state << "\"";
    for (const auto& [state, commands] : states) std::cout << "  " << state << ": " << commands << " commands\n";
    // A run that never leaves the first lessons would promise little.
    EXPECT_GT(sentences.size(), 200u) << "sentences visited";
    RecordProperty("steps", std::to_string(ran));
    std::cout << "random use: " << seeds << " seeds, " << ran << " commands, " << sentences.size() << " sentences\n";
}

}  // namespace
