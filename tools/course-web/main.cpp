// course-page: the course as the page's WebAssembly module. The page (web/course/) fills the
// module's memory with the package, the narration's indexes and word times and the learner's
// kept files, then calls these functions: start once, a frame step at every animation frame,
// and the events between. Problems go to standard error, which is the browser's console.
#include <emscripten.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "content/load_package.h"
#include "course/package_check.h"
#include "input/key_names.h"
#include "page_host.h"
#include "render/tabled/tabled_measure.h"

namespace {

constexpr const char* kPackageFolder = "/package";
constexpr const char* kNarrationFolder = "/narration";
constexpr const char* kTextMetricsFile = "/package/text-metrics.tsv";

std::unique_ptr<content::Package> package;
std::unique_ptr<page::PageHost> host;
std::vector<float> captureBuffer;

// The frame step's answer as the page reads it from the module's memory, four 32-bit numbers:
// the stream's address and length, the exit code or -1, and the milliseconds until the page
// next needs a step (0: the next animation frame) or -1 (none until an event wakes it).
std::int32_t frameAnswer[4];

int refuse(const std::vector<content::Problem>& problems, const std::string& verdict) {
    for (const content::Problem& problem : problems) std::cerr << problem.describe() << '\n';
    std::cerr << "course: the package " << verdict << '\n';
    return 1;
}

}  // namespace

namespace page {
PageHost* runningHost() { return host.get(); }
}  // namespace page

extern "C" {

// 0 when the course has started; 1 when its package cannot be used (the console says why).
EMSCRIPTEN_KEEPALIVE int course_page_start(int width, int height) {
    try {
        render::setTextMetricsFile(kTextMetricsFile);
        package = std::make_unique<content::Package>(content::loadPackage(kPackageFolder, {kNarrationFolder}));
        const std::vector<content::Problem> problems = course::checkPackage(*package);
        if (!problems.empty()) return refuse(problems, "lacks what the course needs");
        host = std::make_unique<page::PageHost>(*package);
        host->resize(width, height);
        host->launch();
        return 0;
    } catch (const content::LoadError& error) {
        return refuse(error.problems(), "cannot be loaded");
    } catch (const std::bad_alloc&) {
        std::cerr << "course: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "course: " << error.what() << '\n';
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE std::int32_t* course_page_frame(double milliseconds) {
    const page::FrameAnswer& answer = host->frame(milliseconds);
    frameAnswer[0] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(answer.stream.data()));
    frameAnswer[1] = static_cast<std::int32_t>(answer.stream.size());
    frameAnswer[2] = answer.exitCode.value_or(-1);
    frameAnswer[3] = answer.wakeIn ? static_cast<std::int32_t>(std::ceil(*answer.wakeIn)) : -1;
    return frameAnswer;
}

EMSCRIPTEN_KEEPALIVE void course_page_resize(int width, int height) { host->resize(width, height); }
// Before an answer that reaches the course outside its calls (a hearing): the frame clock
// catches up with the ticks the page slept through.
EMSCRIPTEN_KEEPALIVE void course_page_catch_up() {
    if (host) host->catchUp();
}

// 0 move, 1 press, 2 release, 3 leave; canvas pixels. Answers 1 for the hand cursor, plus 2
// when the keyboard changed hands, plus 4 when a text field now has it.
EMSCRIPTEN_KEEPALIVE int course_page_pointer(int action, double x, double y) {
    const page::PointerAnswer answer = host->pointer(static_cast<page::PointerAction>(action), x, y);
    return (answer.handCursor ? 1 : 0) | (answer.keyboardChanged ? 2 : 0) | (answer.wantsKeyboard ? 4 : 0);
}

// A keyboard event's `key` and `code`; keys the course has no name for are dropped.
EMSCRIPTEN_KEEPALIVE void course_page_key(const char* key, const char* code) {
    const std::string name = input::keyNameOfBrowserKey(key, code);
    if (!name.empty()) host->key(name);
}

EMSCRIPTEN_KEEPALIVE void course_page_text(const char* text) { host->typed(text); }
EMSCRIPTEN_KEEPALIVE void course_page_visible(int shown) { host->visible(shown != 0); }
EMSCRIPTEN_KEEPALIVE void course_page_arrived(const char* file) { host->arrived(file); }
// A sound file the page could not fetch (no network): asked for again when next needed.
EMSCRIPTEN_KEEPALIVE void course_page_not_arrived(const char* file) { host->notArrived(file); }

// The next `frames` stereo frames of sound, interleaved; valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* course_page_sound(int frames) {
    return host->sound().render(static_cast<std::size_t>(frames)).data();
}

// The microphone: the page writes `samples` captured samples into the buffer this gives, then
// hands them over.
EMSCRIPTEN_KEEPALIVE float* course_page_capture_buffer(int samples) {
    captureBuffer.resize(static_cast<std::size_t>(samples));
    return captureBuffer.data();
}
EMSCRIPTEN_KEEPALIVE void course_page_captured(int samples) {
    host->sound().captured(std::span<const float>(captureBuffer.data(), static_cast<std::size_t>(samples)));
}
EMSCRIPTEN_KEEPALIVE void course_page_capture_lost() { host->sound().captureLost(); }
// 0 granted, 1 denied, 2 not asked yet.
EMSCRIPTEN_KEEPALIVE void course_page_permission(int state) {
    host->sound().permissionChanged(static_cast<platform::MicPermission>(state));
}
EMSCRIPTEN_KEEPALIVE void course_page_microphone(int present) { host->sound().microphonePresent(present != 0); }

}  // extern "C"

int main() { return 0; }
