// The simulator's commands: each script line is a command name and its arguments, looked up
// in one table. Queries answer one JSON line; every other command prints nothing.
#include "simulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "audio/sound_file.h"
#include "audio/sound_error.h"
#include "platform/headless/json.h"
#include "recorder/recorder.h"
#include "text/real_number.h"

namespace sim {

namespace {

using platform::json::number;
using platform::json::quote;

}  // namespace

// The words of a line after the command name, taken one at a time.
class Arguments {
public:
    explicit Arguments(std::string_view rest) : rest_(rest) {}

    std::optional<std::string_view> next() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        if (rest_.empty()) return std::nullopt;
        const std::size_t end = rest_.find(' ');
        const std::string_view word = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end);
        return word;
    }

    std::string_view word(const char* what) {
        if (auto w = next()) return *w;
        throw ScriptError(std::string("missing ") + what);
    }

    // Everything after the one blank that follows the previous word, verbatim.
    std::string_view verbatimRest() {
        std::string_view rest = rest_;
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        rest_ = {};
        return rest;
    }

    void end() {
        if (auto extra = next()) throw ScriptError("unexpected argument \"" + std::string(*extra) + "\"");
    }

private:
    std::string_view rest_;
};

namespace {

double toNumber(std::string_view word, const char* what) {
    const std::optional<double> value = text::wholeReal(word);
    if (!value || !std::isfinite(*value))
        throw ScriptError(std::string(what) + " is not a number: \"" + std::string(word) + "\"");
    return *value;
}

// A day of the frame clock in one command, and a block of about 24 seconds of microphone
// samples, are more than any script needs; anything larger is a slip that would hold the
// simulator for minutes or ask for gigabytes.
constexpr long kMostTicks = 24L * 60 * 60 * 24;
// The recorder's longest take and a minute more: enough to run any take to its limit.
constexpr double kLongestMicFileSeconds = static_cast<double>(recorder::kMaxTakeSamples) / 44100 + 60;
constexpr long kMostMicSamples = 1L << 20;

long toCount(std::string_view word, const char* what, long most) {
    long value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0)
        throw ScriptError(std::string(what) + " is not a count: \"" + std::string(word) + "\"");
    if (value > most)
        throw ScriptError(std::string(what) + " " + std::string(word) + " is more than " + std::to_string(most) +
                          " at once");
    return value;
}

std::string optionalNumber(const std::optional<float>& value) { return value ? number(*value) : "null"; }

template <class Item, class Format>
std::string list(const std::vector<Item>& items, Format format) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + format(items[i]);
    return json + "]";
}

}  // namespace

namespace {

// The platform with its data folder set, before the course that reads it is built.
platform::HeadlessPlatform& withProfile(platform::HeadlessPlatform& platform, const std::filesystem::path& folder) {
    platform.setProfileFolder(folder);
    return platform;
}

}  // namespace

Simulator::Simulator(const content::Package& package, std::ostream& out, const std::filesystem::path& profileFolder)
    : course_(package, withProfile(platform_, profileFolder)), input_(course_.stage()), out_(out) {}

void Simulator::launch() { course_.launch(); }

void Simulator::answer(const std::string& json) { out_ << json << '\n' << std::flush; }

std::optional<stage::ClipRef> Simulator::clipAt(std::string_view path) { return course_.stage().find(path); }

// Work the course handed off the logic thread is waited for and its results given before the
// first tick, so that a script sees them at the same tick whatever the worker's speed.
void Simulator::tick(long count) {
    platform_.finishBackgroundWork();
    for (long i = 0; i < count && !exitCode(); ++i) course_.tick();
}

// One command: its name and what it does with the rest of the line.
struct Simulator::Command {
    std::string_view name;
    void (Simulator::*run)(Arguments& args);
};

const Simulator::Command Simulator::kCommands[] = {
    {"tick", &Simulator::tickCommand},         {"click", &Simulator::pointerCommand<&stage::Stage::click>},
    {"enter", &Simulator::pointerCommand<&stage::Stage::pointerEnter>},
    {"leave", &Simulator::pointerCommand<&stage::Stage::pointerLeave>},
    {"tap", &Simulator::tapCommand},           {"input", &Simulator::inputCommand},
    {"type", &Simulator::typeCommand},         {"key", &Simulator::keyCommand},
    {"drag", &Simulator::dragCommand},         {"setvalue", &Simulator::setValueCommand},
    {"activate", &Simulator::activateCommand}, {"deactivate", &Simulator::deactivateCommand},
    {"mic", &Simulator::micCommand},           {"micblock", &Simulator::micBlockCommand},
    {"miclost", &Simulator::micLostCommand},   {"micfile", &Simulator::micFileCommand},
    {"output", &Simulator::outputCommand},     {"show", &Simulator::showCommand},
    {"text", &Simulator::textCommand},         {"color", &Simulator::colorCommand},
    {"find", &Simulator::findCommand},         {"log", &Simulator::logCommand},
    {"snap", &Simulator::snapCommand},
    {"press", &Simulator::pointAtCommand<&input::InputRouter::press>},
    {"move", &Simulator::pointAtCommand<&input::InputRouter::moveTo>},
    {"release", &Simulator::pointAtCommand<&input::InputRouter::release>},
    {"wheel", &Simulator::wheelCommand},
};

void Simulator::run(std::string_view line) {
    const std::size_t blank = line.find(' ');
    const std::string_view name = line.substr(0, blank);
    Arguments args(blank == std::string_view::npos ? std::string_view() : line.substr(blank));
    for (const Command& command : kCommands)
        if (command.name == name) return (this->*command.run)(args);
    throw ScriptError("unknown command \"" + std::string(name) + "\"");
}

void Simulator::tickCommand(Arguments& args) {
    const auto n = args.next();
    args.end();
    const long count = n ? toCount(*n, "tick count", kMostTicks) : 1;
    tick(tickBudget_ ? std::min(count, *tickBudget_) : count);
}

template <bool (stage::Stage::*deliver)(stage::ClipRef)>
void Simulator::pointerCommand(Arguments& args) {
    const std::string_view path = args.word("PATH");
    args.end();
    if (auto clip = clipAt(path)) (course_.stage().*deliver)(*clip);
}

// A finger touching down and lifting at a stage point, through the window's own hit testing
// and routing: the innermost control there takes the tap, a text field the keyboard.
void Simulator::tapCommand(Arguments& args) {
    const double x = toNumber(args.word("X"), "X");
    const double y = toNumber(args.word("Y"), "Y");
    args.end();
    input_.tap(x, y);
}

// A finger or the mouse pressing, moving and lifting, one step at a time, as the window hands
// them over: a press that moves far enough is a drag for the clip that claims it.
template <void (input::InputRouter::*act)(double, double)>
void Simulator::pointAtCommand(Arguments& args) {
    const double x = toNumber(args.word("X"), "X");
    const double y = toNumber(args.word("Y"), "Y");
    args.end();
    (input_.*act)(x, y);
}

// The mouse wheel turned DY notches over a stage point, positive toward the learner.
void Simulator::wheelCommand(Arguments& args) {
    const double x = toNumber(args.word("X"), "X");
    const double y = toNumber(args.word("Y"), "Y");
    const double notches = toNumber(args.word("DY"), "DY");
    args.end();
    input_.wheel(x, y, notches);
}

// Text typed on the keyboard goes into the field that has it, at its caret; with no field
// that has the keyboard it goes nowhere, as in the window.
void Simulator::inputCommand(Arguments& args) { input_.type(args.verbatimRest()); }

void Simulator::typeCommand(Arguments& args) {
    const std::string_view path = args.word("PATH");
    const std::string text(args.verbatimRest());
    if (auto clip = clipAt(path); clip && clip->symbol().kind == stage::SymbolKind::Text) clip->setText(text);
}

void Simulator::keyCommand(Arguments& args) {
    const std::string_view key = args.word("NAME");
    args.end();
    // An editing key edits the field that has the keyboard, as in the window.
    if (const auto edit = input::editKeyNamed(key); edit && input_.edit(*edit)) return;
    course_.keyDown(key);
}

std::optional<stage::ClipRef> Simulator::sliderAt(Arguments& args, double& value) {
    const std::string_view path = args.word("PATH");
    value = toNumber(args.word("VALUE"), "VALUE");
    args.end();
    auto clip = clipAt(path);
    if (!clip || clip->symbol().kind != stage::SymbolKind::Slider) return std::nullopt;
    return clip;
}

void Simulator::dragCommand(Arguments& args) {
    double value = 0;
    if (auto slider = sliderAt(args, value)) course_.stage().dragThumb(*slider, value);
}

void Simulator::setValueCommand(Arguments& args) {
    double value = 0;
    if (auto slider = sliderAt(args, value)) slider->setSliderValue(value);
}

void Simulator::activateCommand(Arguments& args) {
    args.end();
    course_.stage().activate();
}

void Simulator::deactivateCommand(Arguments& args) {
    args.end();
    course_.stage().deactivate();
}

void Simulator::micCommand(Arguments& args) {
    const std::string_view state = args.word("granted|denied|none");
    args.end();
    if (state == "granted") platform_.setMicState(platform::MicState::Granted);
    else if (state == "denied") platform_.setMicState(platform::MicState::Denied);
    else if (state == "none") platform_.setMicState(platform::MicState::None);
    else throw ScriptError("mic takes granted, denied or none, not \"" + std::string(state) + "\"");
}

void Simulator::micBlockCommand(Arguments& args) {
    const long count = toCount(args.word("N"), "N", kMostMicSamples);
    const auto start = args.next();
    const auto step = args.next();
    args.end();
    const double first = start ? toNumber(*start, "START") : 0;
    const double delta = step ? toNumber(*step, "STEP") : 0;
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(first + delta * static_cast<double>(i));
    platform_.deliverMicBlock(samples);
}

// A recording as the microphone: the whole file, brought to 44,100 samples a second and to
// mono, delivered in blocks of the size a device gives. It is decoded whole, so a file far
// longer than any take the course keeps is refused from its header before it is read.
void Simulator::micFileCommand(Arguments& args) {
    const std::string file(args.verbatimRest());
    if (file.empty()) throw ScriptError("missing FILE");
    audio::SoundData sound;
    try {
        if (const double seconds = audio::probeSoundFile(file).seconds(); seconds > kLongestMicFileSeconds)
            throw ScriptError("the recording lasts " + std::to_string(std::lround(seconds)) +
                              " s; micfile gives at most " + std::to_string(std::lround(kLongestMicFileSeconds)) +
                              " s, a minute past the longest take");
        sound = audio::readSoundFile(file);
    } catch (const audio::SoundError& error) {
        throw ScriptError(error.what());
    }
    constexpr std::size_t kBlock = 1024;
    std::vector<float> block;
    const std::size_t frames = sound.frames();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float sum = 0;
        const std::size_t first = frame * static_cast<std::size_t>(sound.channels);
        for (std::size_t c = 0; c < static_cast<std::size_t>(sound.channels); ++c)
            sum += static_cast<float>(sound.samples[first + c]);
        block.push_back(sum / static_cast<float>(sound.channels) / 32768.0f);
        if (block.size() == kBlock || frame + 1 == frames) {
            platform_.deliverMicBlock(block);
            block.clear();
        }
    }
}

// The microphone goes away, as when it is unplugged: from now on the device has none.
void Simulator::micLostCommand(Arguments& args) {
    args.end();
    platform_.loseMicrophone();
}

void Simulator::outputCommand(Arguments& args) {
    args.end();
    const auto block = platform_.pullOutput();
    if (!block) return answer("{\"frames\":null}");
    answer("{\"frames\":" + std::to_string(block->frames) + ",\"first\":" + optionalNumber(block->firstLeft) +
           ",\"last\":" + optionalNumber(block->lastLeft) + "}");
}

// The clip a query names (the root when it names none), or nullopt after answering that it
// is missing.
std::optional<stage::ClipRef> Simulator::queried(Arguments& args, std::string& json) {
    const std::string_view path = args.next().value_or("");  // no path: the root
    args.end();
    json = "{\"path\":" + quote(path);
    auto clip = clipAt(path);
    if (!clip) answer(json + ",\"missing\":true}");
    return clip;
}

void Simulator::showCommand(Arguments& args) {
    std::string json;
    auto clip = queried(args, json);
    if (!clip) return;
    const auto label = clip->currentLabel();
    answer(json + ",\"frame\":" + std::to_string(clip->currentFrame()) + ",\"label\":" + (label ? quote(*label) : "null") +
           ",\"playing\":" + (clip->isPlaying() ? "true" : "false") + ",\"visible\":" + (clip->visible() ? "true" : "false") +
           "}");
}

void Simulator::textCommand(Arguments& args) {
    std::string json;
    if (auto clip = queried(args, json)) answer(json + ",\"text\":" + quote(clip->text()) + "}");
}

void Simulator::colorCommand(Arguments& args) {
    std::string json;
    auto clip = queried(args, json);
    if (!clip) return;
    const stage::ColorTransform& c = clip->color();
    answer(json + ",\"rm\":" + number(c.rm) + ",\"gm\":" + number(c.gm) + ",\"bm\":" + number(c.bm) +
           ",\"am\":" + number(c.am) + ",\"ro\":" + number(c.ro) + ",\"go\":" + number(c.go) + ",\"bo\":" +
           number(c.bo) + ",\"ao\":" + number(c.ao) + "}");
}

void Simulator::findCommand(Arguments& args) {
    const std::string_view name = args.word("NAME");
    args.end();
    answer("{\"name\":" + quote(name) + ",\"paths\":" + list(course_.stage().pathsNamed(name), quote) + "}");
}

void Simulator::logCommand(Arguments& args) {
    args.end();
    answer("{\"calls\":" + list(platform_.takeCalls(), [](const std::string& call) { return call; }) + "}");
}

void Simulator::snapCommand(Arguments& args) {
    const std::string_view file = args.word("FILE.png");
    args.end();
    snap(file);
}

}  // namespace sim
