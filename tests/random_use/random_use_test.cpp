// Seeded random use of the whole course through the simulator's own commands: taps on
// whatever controls stand on the stage, by path and by position, the pointer coming and
// going, typing of any text, keys, the lifecycle, the microphone, the sound output and the
// frame clock. After every command the course must hold what it promises; a failing seed
// prints the script that `course-sim` replays.
//
// COURSE_RANDOM_USE_SEEDS and COURSE_RANDOM_USE_STEPS widen the run by hand (the CI run is
// bounded to a few minutes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/load_package.h"
#include "course/expected_script.h"
#include "simulator.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace {

const content::Package& package() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Every instance name the package gives a child: what a learner's taps can land on.
std::vector<std::string> instanceNames() {
    std::set<std::string> names;
    for (const stage::Symbol& symbol : package().symbols)
        for (const stage::Placement& placement : symbol.placements)
            if (!placement.instanceName.empty()) names.insert(placement.instanceName);
    // The exit button ends the run; it is tested by itself elsewhere.
    names.erase("exitb");
    return {names.begin(), names.end()};
}

class RandomLearner {
public:
    explicit RandomLearner(unsigned seed) : random_(seed) {}

    std::string nextLine(stage::Stage& stage) {
        const int kind = pick(0, 99);
        if (kind < 30) return "tick " + std::to_string(pick(0, 9) == 0 ? pick(100, 600) : pick(1, 30));
        if (kind < 38) return "click " + somePath(stage);
        if (kind < 50) return "click " + aMainControl();
        if (kind < 62) return "tap " + std::to_string(pick(0, 1279)) + " " + std::to_string(pick(0, 719));
        if (kind < 67) return "enter " + somePath(stage);
        if (kind < 72) return "leave " + somePath(stage);
        if (kind < 77) return "input " + someText();
        if (kind < 81) {
            static const char* keys[] = {"back", "backspace", "delete", "left", "right", "home", "end", "a", "return"};
            return std::string("key ") + keys[pick(0, 8)];
        }
        if (kind < 84) return pick(0, 1) ? "activate" : "deactivate";
        if (kind < 87) {
            static const char* states[] = {"granted", "denied", "none"};
            return std::string("mic ") + states[pick(0, 2)];
        }
        if (kind < 92) return "micblock " + std::to_string(pick(0, 9000)) + " " + std::to_string(pick(-1, 1) * 0.5) + " 0.0001";
        if (kind < 97) return "output";
        return "drag volumc/sc " + std::to_string(pick(0, 100) / 100.0);
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The controls a learner taps most, so that a run goes far through the conversation.
    std::string aMainControl() {
        static const char* controls[] = {"nextb", "nextb", "nextb", "nextb", "nextb", "nextb", "prevb",
                                         "playb", "puseb", "stopb", "movieClip_5", "movieClip_6",
                                         "vocabulary", "voc/exitt"};
        if (pick(0, 19) == 0) return "lessonmenu/lesson" + std::to_string(pick(1, 10));
        return controls[pick(0, 13)];
    }

    std::string somePath(stage::Stage& stage) {
        static const std::vector<std::string> names = instanceNames();
        for (int tries = 0; tries < 20; ++tries) {
            const std::vector<std::string> paths = stage.pathsNamed(names[pick(0, int(names.size()) - 1)]);
            if (!paths.empty()) return paths[pick(0, int(paths.size()) - 1)];
        }
        return "nowhere";  // a path that names nothing is a command that does nothing
    }

    std::string someText() {
        switch (pick(0, 5)) {
            case 0: return "";
            case 1: return "Hello";
            case 2: return "go to school";
            case 3: return "Привет 世界 👋";
            case 4: return std::string(pick(200, 3000), 'x');
            default: {
                std::string text;
                for (int i = pick(1, 40); i > 0; --i) text += static_cast<char>(pick(1, 255));
                // A line break would end the script line.
                std::replace(text.begin(), text.end(), '\n', ' ');
                std::replace(text.begin(), text.end(), '\r', ' ');
                return text;
            }
        }
    }

    std::mt19937 random_;
};

// What the course promises after any command a learner can give.
class Promises {
public:
    // "" when every promise holds.
    std::string check(stage::Stage& stage, bool ticked) {
        if (std::string broken = handlersOnce(stage); !broken.empty()) return broken;
        const auto txtcon = stage.find("txtcon");
        if (!txtcon) return "";
        const bool playing = txtcon->isPlaying();
        // `txtcon` plays only in the tick after a pause ends: the timer then stands stopped on
        // the end frame of its run, and nothing a learner taps sets the conversation playing.
        if (playing && ticked) {
            const stage::ClipRef timer = stage.at("timerr/delaytime");
            const int end = timer.currentFrame();
            if (timer.isPlaying() || (end != 25 && end != 97 && end != 215 && end != 385))
                return "txtcon plays, but no pause ended in the last tick";
        }
        if (playing && !ticked && !wasPlaying_) return "a tap set txtcon playing";
        wasPlaying_ = playing;
        // Resting on a sentence, the title names that sentence's lesson.
        if (!playing) {
            const int sentence = txtcon->currentFrame();
            const int lesson = course::testing::expectedSentence(sentence).lesson;
            if (stage.at("lessontitel").currentFrame() != lesson)
                return "txtcon rests on sentence " + std::to_string(sentence) + " of lesson " + std::to_string(lesson) +
                       " under the title of lesson " + std::to_string(stage.at("lessontitel").currentFrame());
        }
        return panelsAtRest(stage);
    }

private:
    // Wiring a handler again changes nothing: no clip holds two of one event and identity.
    static std::string handlersOnce(stage::Stage& stage) {
        std::vector<stage::ClipId> open{stage.root().id()};
        while (!open.empty()) {
            const stage::Clip* clip = stage.get(open.back());
            open.pop_back();
            if (!clip) continue;
            std::set<std::pair<int, std::string>> seen;
            for (const stage::WiredHandler& handler : clip->handlers)
                if (!seen.emplace(static_cast<int>(handler.type), handler.id).second)
                    return "a handler is wired twice on " + stage::ClipRef(&stage, clip->self).path();
            for (const stage::ChildSlot& slot : clip->children) open.push_back(slot.clip);
        }
        return "";
    }

    // A panel that stands still stands on one of its named frames.
    static std::string panelsAtRest(stage::Stage& stage) {
        struct Panel {
            const char* path;
            std::vector<int> still;  // the frames it may stand stopped on
        };
        static const Panel panels[] = {
            {"aboutt", {1, 17}},
            {"voc", {1, 15, 28, 42, 55, 70, 83, 98, 111, 126, 139, 154, 168, 182, 196, 210, 224, 238, 252, 266}},
        };
        for (const Panel& panel : panels) {
            const auto clip = stage.find(panel.path);
            if (!clip || clip->isPlaying()) continue;
            const int frame = clip->currentFrame();
            if (std::find(panel.still.begin(), panel.still.end(), frame) == panel.still.end())
                return std::string(panel.path) + " stands stopped on frame " + std::to_string(frame) +
                       ", which is none of its rest or open frames";
        }
        return "";
    }

    bool wasPlaying_ = false;
};

TEST(RandomUse, EveryCommandKeepsTheCoursesPromises) {
    const int seeds = fromEnvironment("COURSE_RANDOM_USE_SEEDS", 24);
    const int steps = fromEnvironment("COURSE_RANDOM_USE_STEPS", 3000);
    long ran = 0;
    std::set<int> sentences;
    for (int seed = 1; seed <= seeds; ++seed) {
        std::ostringstream answers;
        sim::Simulator simulator(package(), answers);
        simulator.launch();
        RandomLearner learner(static_cast<unsigned>(seed));
        Promises promises;
        std::string script;
        for (int step = 0; step < steps && !simulator.exitCode(); ++step, ++ran) {
            const std::string line = learner.nextLine(simulator.course().stage());
            script += line + "\n";
            simulator.run(line);
            answers.str("");
            const std::string broken = promises.check(simulator.course().stage(), line.rfind("tick", 0) == 0);
            ASSERT_EQ(broken, "") << "seed " << seed << ", step " << step << "; replay with course-sim:\n" << script;
            if (const auto txtcon = simulator.course().stage().find("txtcon")) sentences.insert(txtcon->currentFrame());
        }
    }
    // A run that never leaves the first lessons would promise little.
    EXPECT_GT(sentences.size(), 200u) << "sentences visited";
    RecordProperty("steps", std::to_string(ran));
    std::cout << "random use: " << seeds << " seeds, " << ran << " commands, " << sentences.size() << " sentences\n";
}

}  // namespace
