// One simulated run of the course on the headless platform, driven one script line at a time.
#pragma once

#include <filesystem>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "course/course.h"
#include "content/package.h"
#include "input/input_router.h"
#include "platform/headless/headless_platform.h"

namespace sim {

// A line the simulator cannot carry out: an unknown command or malformed arguments.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments;

class Simulator {
public:
    // Answers are written to `out`, one JSON line each, flushed.
    // `profileFolder` stands for the learner's data folder, where the course keeps their place;
    // empty: nothing is kept.
    Simulator(const content::Package& package, std::ostream& out, const std::filesystem::path& profileFolder = {});

    void launch();
    // Carries out one script line; throws ScriptError for a line it cannot.
    void run(std::string_view line);
    // The exit code once the course has ended.
    std::optional<int> exitCode() const { return platform_.exitCode(); }
    // The course being driven, for tests that read it between commands.
    course::Course& course() { return course_; }
    platform::HeadlessPlatform& platform() { return platform_; }
    // For a fuzzer, which must spend its time on many scripts rather than on the clock: a
    // `tick N` line is read and checked as always, then runs at most `most` ticks.
    void spendAtMostTicks(long most) { tickBudget_ = most; }

private:
    struct Command;
    static const Command kCommands[];

    void tickCommand(Arguments& args);
    template <bool (stage::Stage::*deliver)(stage::ClipRef)>
    void pointerCommand(Arguments& args);
    void tapCommand(Arguments& args);
    template <void (input::InputRouter::*act)(double, double)>
    void pointAtCommand(Arguments& args);
    void wheelCommand(Arguments& args);
    void typeCommand(Arguments& args);
    void inputCommand(Arguments& args);
    void keyCommand(Arguments& args);
    void dragCommand(Arguments& args);
    void setValueCommand(Arguments& args);
    void activateCommand(Arguments& args);
    void deactivateCommand(Arguments& args);
    void micCommand(Arguments& args);
    void micBlockCommand(Arguments& args);
    void micLostCommand(Arguments& args);
    void micFileCommand(Arguments& args);
    void outputCommand(Arguments& args);
    void showCommand(Arguments& args);
    void textCommand(Arguments& args);
    void colorCommand(Arguments& args);
    void findCommand(Arguments& args);
    void logCommand(Arguments& args);
    void snapCommand(Arguments& args);

    std::optional<stage::ClipRef> sliderAt(Arguments& args, double& value);
    std::optional<stage::ClipRef> queried(Arguments& args, std::string& json);
    void answer(const std::string& json);
    std::optional<stage::ClipRef> clipAt(std::string_view path);
    void tick(long count);
    void snap(std::string_view file);

    platform::HeadlessPlatform platform_;
    course::Course course_;
    input::InputRouter input_;
    std::ostream& out_;
    std::optional<long> tickBudget_;
};

}  // namespace sim
