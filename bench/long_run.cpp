// The course left running for a day of simulated time: the conversation advancing by itself,
// and every simulated hour the recorder opened, a take of a few seconds recorded and played,
// and the panel closed again. Prints the resident memory after each hour; it must stay flat.
//   long_run [HOURS]      (default 24)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "behaviour/root_controls.h"
#include "content/load_package.h"
#include "conversation/names.h"
#include "recorder/names.h"
#include "simulator.h"
#include "stage/stage.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

constexpr long kTicksPerHour = 24L * 60 * 60;

}  // namespace

int main(int argc, char** argv) {
    const int hours = argc > 1 ? std::atoi(argv[1]) : 24;
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    std::ostringstream answers;
    sim::Simulator simulator(package, answers);
    simulator.launch();
    const auto click = [](std::string_view path) { return "click " + std::string(path); };
    const auto inRecorder = [&](std::string_view child) {
        return click(std::string(recorder::names::kPanel) + "/" + std::string(child));
    };
    const std::string recorderHour[] = {
        "mic granted", click(behaviour::root::kRecorderOpener), "tick 30", inRecorder(recorder::names::kRecordToggle),
        "micblock 4096 0.1 0.00001", "micblock 4096 0.1 0.00001", "micblock 4096 0.1 0.00001",
        inRecorder(recorder::names::kRecordToggle), inRecorder(recorder::names::kPlayToggle),
        "output", "output", "output", "tick 48", inRecorder(recorder::names::kExit), "tick 30",
        click(behaviour::root::kPlay),
    };
    std::printf("hour\tsentence\trecorder frame\tresident kB\n0\t1\t1\t%ld\n", residentKilobytes());
    const long first = residentKilobytes();
    long last = first;
    for (int hour = 1; hour <= hours; ++hour) {
        for (const std::string& line : recorderHour) simulator.run(line);
        simulator.run("tick " + std::to_string(kTicksPerHour));
        answers.str("");
        last = residentKilobytes();
        stage::Stage& stage = simulator.course().stage();
        std::printf("%d\t%d\t%d\t%ld\n", hour, stage.at(conversation::names::kConversation).currentFrame(),
                    stage.at(recorder::names::kPanel).currentFrame(), last);
    }
    std::printf("growth over %d hours: %ld kB\n", hours, last - first);
    return 0;
}
