// What one keystroke in the quiz costs the window: the learner's letter goes through the
// input router into the first question's answer field, and the renderer redraws what changed
// (the field and its caret), at 1280x720 and 1920x1080. A phone's keyboard needs this well
// under a frame of the course's 24 per second. Letters and backspaces take turns, so the
// field's text stays short, as an answer is.
//   bench_quiz_typing [benchmark options]
#include <benchmark/benchmark.h>

#include <memory>

#include <cairo.h>

#include "behaviour/root_controls.h"
#include "course/course.h"
#include "content/load_package.h"
#include "input/input_router.h"
#include "platform/headless/headless_platform.h"
#include "quiz/names.h"
#include "render/hit_test.h"
#include "render/cairo/renderer.h"

namespace {

constexpr stage::Rgba kBackground{0, 0, 0, 255};

// The course on the main screen with the quiz opened and its first field tapped.
struct OpenQuiz {
    content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    platform::HeadlessPlatform platform;
    course::Course course{package, platform};
    input::InputRouter input{course.stage()};

    OpenQuiz() {
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
        course.stage().click(course.stage().at(behaviour::root::kQuizOpener));
        while (course.stage().at(quiz::names::kPanel).isPlaying()) course.tick();
        tapOn(quiz::names::inQuestions(quiz::names::answerField(1)));
    }

    void tapOn(const std::string& path) {
        const stage::ClipId target = course.stage().at(path).id();
        for (double y = 0; y < package.stageHeight; y += 8)
            for (double x = 0; x < package.stageWidth; x += 8)
                if (const auto hit = render::hitTest(course.stage(), x, y); hit && *hit == target) return input.tap(x, y);
    }
};

void BM_KeystrokeInTheAnswerField(benchmark::State& state) {
    static OpenQuiz quiz;
    const int width = int(state.range(0)), height = int(state.range(1));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    render::Renderer renderer(quiz.package, {kBackground});
    const auto showCaret = [&] {
        const auto focus = quiz.input.focus();
        focus ? renderer.setFocus(focus->field, focus->caret) : renderer.setFocus(std::nullopt);
    };
    showCaret();
    renderer.draw(quiz.course.stage(), surface, width, height);
    bool letter = true;
    for (auto _ : state) {
        const bool edited = letter ? quiz.input.type("s") : quiz.input.edit(input::EditKey::Backspace);
        benchmark::DoNotOptimize(edited);
        letter = !letter;
        showCaret();
        benchmark::DoNotOptimize(renderer.draw(quiz.course.stage(), surface, width, height));
    }
    if (!quiz.input.focus()) state.SkipWithError("the answer field did not take the keyboard");
    cairo_surface_destroy(surface);
}

BENCHMARK(BM_KeystrokeInTheAnswerField)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
