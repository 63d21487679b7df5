// Say it on the real course package, headless (the simulator's C++ side), with takes read by
// flite in a voice other than the speaker's:
//   judging:   the time from the tap on Stop to the verdict on the message line, for an
//              eight-word sentence, the recogniser already read (median of the runs);
//   loading:   the time to read the recogniser and its model, and the resident memory it adds;
//   verdicts:  the share of words heard in takes of forty sentences, each read as itself and
//              as another sentence, which the verdict's thresholds are set from; and the
//              resident memory before and after those 80 takes (a take keeps nothing).
// Run pinned to one core: taskset -c 2 build-bench/bench/bench_say_it
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "course/content_paths.h"
#include "say_it/spoken_take.h"
#include "simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    std::ostringstream out;
    sim::Simulator sim;
    explicit Run(const content::Package& package) : sim(package, out) {
        sim.launch();
        for (int i = 0; i < 400 && sim.course().stage().root().currentFrame() != 201; ++i) sim.run("tick");
    }
    std::string message() { return sim.course().stage().at(practice::names::kSayItMessagePath).text(); }
    void show(int sentence) {
        sim.course().stage().at(conversation::names::kConversation).stopAt(sentence);
        sim.run(course::testing::command("click", behaviour::root::kPause));
    }
    void speak(const std::vector<float>& take) {
        sim.run(course::testing::command("click", practice::names::kSayItPath));
        for (std::size_t i = 0; i < take.size(); i += 1024)
            sim.platform().deliverMicBlock(
                std::vector<float>(take.begin() + static_cast<long>(i),
                                   take.begin() + static_cast<long>(std::min(take.size(), i + 1024))));
    }
    // Stop, and the time until the verdict is shown.
    double stopAndJudge() {
        const Clock::time_point start = Clock::now();
        sim.run(course::testing::command("click", practice::names::kSayItPath));
        sim.run("tick 0");
        return millisecondsSince(start);
    }
};

std::string sentenceText(const content::Package& package, int sentence) {
    Run run(package);
    return run.sim.course().stage().find(conversation::names::kConversation)
               ? (run.show(sentence), run.sim.course().stage().at(practice::names::kSentenceTextPath).text())
               : "";
}

// "Well said! 5 of 6 words heard." to 5/6.
double shareOf(const std::string& message) {
    int heard = 0, of = 0;
    const std::size_t at = message.find(" of ");
    if (at == std::string::npos) return -1;
    const std::size_t start = message.rfind(' ', at - 1);
    heard = std::stoi(message.substr(start + 1, at - start - 1));
    of = std::stoi(message.substr(at + 4));
    return of > 0 ? static_cast<double>(heard) / of : -1;
}

}  // namespace

int main() {
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");

    Run run(package);
    const double before = residentMb();
    run.show(217);
    const Clock::time_point loadStart = Clock::now();
    // The tap starts reading the recogniser on the worker.
    run.sim.run(course::testing::command("click", practice::names::kSayItPath));
    run.sim.platform().finishBackgroundWork();
    const double loadMs = millisecondsSince(loadStart);
    const double after = residentMb();
    run.sim.run(course::testing::command("click", practice::names::kSayItPath));
    run.sim.run("tick 0");
    std::printf("loading: %.0f ms, resident %.1f MB before, %.1f MB after (+%.1f MB)\n", loadMs, before, after,
                after - before);

    const std::string text = sentenceText(package, 217);
    const std::vector<float> take = say_it::withQuietAround(say_it::spokenTake(text, say_it::Voice::Kal16));
    std::vector<double> times;
    std::string verdict;
    for (int i = 0; i < 7; ++i) {
        run.show(217);
        run.speak(take);
        times.push_back(run.stopAndJudge());
        verdict = run.message();
    }
    std::sort(times.begin(), times.end());
    std::printf("judging \"%s\" (%.1f s take): median %.0f ms, min %.0f, max %.0f; %s\n", text.c_str(),
                static_cast<double>(take.size()) / 44100, times[times.size() / 2], times.front(), times.back(),
                verdict.c_str());

    // The takes are read by flite and the texts looked up first, so that the memory measured
    // around the 80 takes is the course's and the recogniser's alone.
    struct Case {
        int sentence;
        std::vector<float> take;
        bool itself;
    };
    std::vector<Case> cases;
    const say_it::Voice voices[] = {say_it::Voice::Kal16, say_it::Voice::Awb, say_it::Voice::Rms};
    for (int k = 0; k < 40; ++k) {
        const int sentence = 1 + k * 7;
        const std::string said = sentenceText(package, sentence);
        const std::string otherSaid = sentenceText(package, sentence + 17 > 302 ? sentence - 17 : sentence + 17);
        for (const bool itself : {true, false})
            cases.push_back({sentence,
                             say_it::withQuietAround(say_it::spokenTake(itself ? said : otherSaid, voices[k % 3])),
                             itself});
    }
    const double beforeTakes = residentMb();
    std::vector<double> own, other;
    for (const Case& c : cases) {
        run.show(c.sentence);
        run.speak(c.take);
        run.stopAndJudge();
        (c.itself ? own : other).push_back(shareOf(run.message()));
    }
    std::printf("resident %.1f MB before the 80 takes below, %.1f MB after\n", beforeTakes, residentMb());
    for (auto* shares : {&own, &other}) {
        std::sort(shares->begin(), shares->end());
        std::printf("%s: ", shares == &own ? "the sentence itself" : "another sentence  ");
        std::printf("lowest %.2f, 10th %.2f, median %.2f, 90th %.2f, highest %.2f\n", shares->front(), (*shares)[4],
                    (*shares)[20], (*shares)[35], shares->back());
    }
    auto count = [](const std::vector<double>& v, auto pred) { return std::count_if(v.begin(), v.end(), pred); };
    const auto atLeast = [](double share) { return [share](double s) { return s >= share; }; };
    std::printf("well said (>= 0.75): itself %ld of 40, another %ld of 40\n", count(own, atLeast(0.75)),
                count(other, atLeast(0.75)));
    std::printf("nearly or better (>= 0.5): itself %ld of 40, another %ld of 40\n", count(own, atLeast(0.5)),
                count(other, atLeast(0.5)));
    return 0;
}
