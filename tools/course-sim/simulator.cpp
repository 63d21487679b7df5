// The simulator's commands: each script line is a command name and its arguments, looked up
// in one table. Queries answer one JSON line; every other command prints nothing.
#include "simulator.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/headless/json.h"

namespace sim {

namespace {

using platform::json::number;
using platform::json::quote;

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

double toNumber(std::string_view word, const char* what) {
    double value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || !std::isfinite(value))
        throw ScriptError(std::string(what) + " is not a number: \"" + std::string(word) + "\"");
    return value;
}

long toCount(std::string_view word, const char* what) {
    long value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0)
        throw ScriptError(std::string(what) + " is not a count: \"" + std::string(word) + "\"");
    return value;
}

std::string optionalNumber(const std::optional<float>& value) { return value ? number(*value) : "null"; }

}  // namespace

Simulator::Simulator(const content::Package& package, std::ostream& out)
    : course_(package, platform_), out_(out) {}

void Simulator::launch() { course_.launch(); }

void Simulator::answer(const std::string& json) { out_ << json << '\n' << std::flush; }

std::optional<stage::ClipRef> Simulator::clipAt(std::string_view path) { return course_.stage().find(path); }

void Simulator::tick(long count) {
    for (long i = 0; i < count && !exitCode(); ++i) course_.tick();
}

void Simulator::run(std::string_view line) {
    const std::size_t blank = line.find(' ');
    const std::string_view command = line.substr(0, blank);
    Arguments args(blank == std::string_view::npos ? std::string_view() : line.substr(blank));
    stage::Stage& stage = course_.stage();

    if (command == "tick") {
        const auto n = args.next();
        args.end();
        tick(n ? toCount(*n, "tick count") : 1);
    } else if (command == "click" || command == "enter" || command == "leave") {
        const std::string_view path = args.word("PATH");
        args.end();
        auto clip = clipAt(path);
        if (!clip) return;
        if (command == "click") stage.click(*clip);
        else if (command == "enter") stage.pointerEnter(*clip);
        else stage.pointerLeave(*clip);
    } else if (command == "type") {
        const std::string_view path = args.word("PATH");
        const std::string text(args.verbatimRest());
        if (auto clip = clipAt(path); clip && clip->symbol().kind == stage::SymbolKind::Text) clip->setText(text);
    } else if (command == "key") {
        const std::string_view key = args.word("NAME");
        args.end();
        course_.keyDown(key);
    } else if (command == "drag" || command == "setvalue") {
        const std::string_view path = args.word("PATH");
        const double value = toNumber(args.word("VALUE"), "VALUE");
        args.end();
        auto clip = clipAt(path);
        if (!clip || clip->symbol().kind != stage::SymbolKind::Slider) return;
        if (command == "drag") stage.dragThumb(*clip, value);
        else clip->setSliderValue(value);
    } else if (command == "activate" || command == "deactivate") {
        args.end();
        command == "activate" ? stage.activate() : stage.deactivate();
    } else if (command == "mic") {
        const std::string_view state = args.word("granted|denied|none");
        args.end();
        if (state == "granted") platform_.setMicState(platform::MicState::Granted);
        else if (state == "denied") platform_.setMicState(platform::MicState::Denied);
        else if (state == "none") platform_.setMicState(platform::MicState::None);
        else throw ScriptError("mic takes granted, denied or none, not \"" + std::string(state) + "\"");
    } else if (command == "micblock") {
        const long count = toCount(args.word("N"), "N");
        const auto start = args.next();
        const auto step = args.next();
        args.end();
        const double first = start ? toNumber(*start, "START") : 0;
        const double delta = step ? toNumber(*step, "STEP") : 0;
        std::vector<float> samples(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(first + delta * static_cast<double>(i));
        platform_.deliverMicBlock(samples);
    } else if (command == "output") {
        args.end();
        const auto block = platform_.pullOutput();
        if (!block) return answer("{\"frames\":null}");
        answer("{\"frames\":" + std::to_string(block->frames) + ",\"first\":" + optionalNumber(block->firstLeft) +
               ",\"last\":" + optionalNumber(block->lastLeft) + "}");
    } else if (command == "show" || command == "text" || command == "color") {
        const std::string_view path = args.word("PATH");
        args.end();
        auto clip = clipAt(path);
        if (!clip) return answer("{\"path\":" + quote(path) + ",\"missing\":true}");
        std::string json = "{\"path\":" + quote(path);
        if (command == "show") {
            const auto label = clip->currentLabel();
            json += ",\"frame\":" + std::to_string(clip->currentFrame()) + ",\"label\":" + (label ? quote(*label) : "null") +
                    ",\"playing\":" + (clip->isPlaying() ? "true" : "false") +
                    ",\"visible\":" + (clip->visible() ? "true" : "false");
        } else if (command == "text") {
            json += ",\"text\":" + quote(clip->text());
        } else {
            const stage::ColorTransform& c = clip->color();
            json += ",\"rm\":" + number(c.rm) + ",\"gm\":" + number(c.gm) + ",\"bm\":" + number(c.bm) +
                    ",\"am\":" + number(c.am) + ",\"ro\":" + number(c.ro) + ",\"go\":" + number(c.go) +
                    ",\"bo\":" + number(c.bo) + ",\"ao\":" + number(c.ao);
        }
        answer(json + "}");
    } else if (command == "find") {
        const std::string_view name = args.word("NAME");
        args.end();
        std::string json = "{\"name\":" + quote(name) + ",\"paths\":[";
        bool first = true;
        for (const std::string& path : stage.pathsNamed(name)) {
            json += (first ? "" : ",") + quote(path);
            first = false;
        }
        answer(json + "]}");
    } else if (command == "log") {
        args.end();
        std::string json = "{\"calls\":[";
        bool first = true;
        for (const std::string& call : platform_.takeCalls()) {
            json += (first ? "" : ",") + call;
            first = false;
        }
        answer(json + "]}");
    } else if (command == "snap") {
        const std::string_view file = args.word("FILE.png");
        args.end();
        snap(file);
    } else {
        throw ScriptError("unknown command \"" + std::string(command) + "\"");
    }
}

}  // namespace sim
