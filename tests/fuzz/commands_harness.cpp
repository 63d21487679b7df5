// One input as a simulator script on the course package: every line is carried out or
// refused as a script error; nothing else may escape, and every answer is one line of
// well-formed UTF-8.
#include <sstream>
#include <string_view>

#include "content/load_package.h"
#include "fuzz/harnesses.h"
#include "simulator.h"
#include "text/utf8.h"

namespace fuzz {

namespace {

const content::Package& package() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

bool wellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text::sequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

std::string commandsInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream answers;
    try {
        sim::Simulator simulator(package(), answers);
        // Two seconds of the clock a line: long runs are the random-use test's and the long
        // run's; here time goes to many scripts.
        simulator.spendAtMostTicks(48);
        simulator.launch();
        std::string line;
        while (!simulator.exitCode() && std::getline(script, line)) {
            if (line.empty() || line.front() == '#') continue;
            // A snapshot writes a file wherever its line says, and a microphone file is read
            // from wherever it says: the machine's files are no place for a fuzzer's lines.
            if (line.rfind("snap", 0) == 0 || line.rfind("micfile", 0) == 0) continue;
            try {
                simulator.run(line);
            } catch (const sim::ScriptError&) {
                // A line the simulator cannot carry out ends a script run, with its reason.
                break;
            }
        }
    } catch (const std::exception& error) {
        return std::string("an error past the script's own: ") + error.what();
    }
    if (!wellFormed(answers.str())) return "an answer that is not UTF-8";
    return "";
}

}  // namespace fuzz
