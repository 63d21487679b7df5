// The window loop's body as the page's frame step.
#include "page_host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>

#include "render/tabled/tabled_measure.h"
#include "speech/web/worker_hearing.h"

namespace page {

namespace {

// The real window shows black wherever the stage draws nothing; so does the page.
constexpr stage::Rgba kBackground{0, 0, 0, 255};
// After a stall (a tab in the background, a slow phone) the clock does not race to catch up.
constexpr int kMostTicksAtOnce = 4;
// Spare time a frame step may give the renderer's layers: a phone's frame is 16.7 ms, of
// which a step with a tick takes a few.
constexpr auto kSpareTime = std::chrono::milliseconds(5);
// Quiet ticks are looked for this far ahead; a stage quiet for longer waits for an event.
constexpr std::uint64_t kFarTicks = 24 * 60 * 60;

EM_JS(void, pageFetchSound, (const char* file), { Module.page.fetchSound(UTF8ToString(file)); });

}  // namespace

PageHost::PageHost(const content::Package& package)
    : platform_(sound_),
      course_(package, platform_, speech::makeWorkerHearing()),
      device_(render::tabledTextMeasure(), pictures_),
      frames_(device_, package.stageWidth, package.stageHeight, render::RenderOptions{kBackground}),
      input_(course_.stage()),
      period_(1000.0 / package.frameRate) {
    sound_.addSounds(package);
    sound_.sounds().setArrival([this](const std::filesystem::path& file, std::span<const std::filesystem::path> next) {
        return soundArrived(file, next);
    });
}

void PageHost::launch() { course_.launch(); }

const FrameAnswer& PageHost::frame(double milliseconds) {
    answer_.stream.clear();
    if (!target_) {
        // The clock starts once the first frame is drawn: that frame pays for the first layout,
        // and frame 2 would otherwise be ticked past unseen.
        draw();
        nextTick_ = milliseconds + period_;
        answer_.wakeIn = 0;
        return answer_;
    }
    platform_.deliverBackgroundWork();
    sound_.pump();
    for (const std::string& problem : sound_.takeProblems()) std::cerr << "course: " << problem << '\n';
    tick(milliseconds);
    draw();
    answer_.exitCode = platform_.exitCode();
    answer_.wakeIn = wakeIn(milliseconds);
    return answer_;
}

// The page stops asking for frames while nothing it shows or plays can change without an event.
std::optional<double> PageHost::wakeIn(double milliseconds) {
    if (layersToMake_ || sound_.needsClock() || platform_.backgroundWaiting()) return 0.0;
    const std::uint64_t quiet = course_.stage().quietTicks(kFarTicks);
    if (quiet >= kFarTicks) return std::nullopt;
    return std::max(0.0, *nextTick_ + static_cast<double>(quiet) * period_ - milliseconds);
}

void PageHost::catchUp() { catchUp(emscripten_get_now()); }

void PageHost::catchUp(double milliseconds) {
    if (!nextTick_ || milliseconds < *nextTick_) return;
    const auto due = static_cast<std::uint64_t>((milliseconds - *nextTick_) / period_) + 1;
    *nextTick_ += static_cast<double>(course_.stage().skipQuietTicks(due)) * period_;
}

void PageHost::tick(double milliseconds) {
    // A stage where nothing plays changes only on input: the clock starts afresh from whatever
    // sets a clip playing.
    if (!course_.stage().anythingPlays() && !inputSinceTick_) nextTick_ = milliseconds + period_;
    catchUp(milliseconds);
    int ticks = 0;
    while (milliseconds >= *nextTick_ && !answer_.exitCode) {
        if (++ticks > kMostTicksAtOnce) {
            nextTick_ = milliseconds + period_;
            break;
        }
        course_.tick();
        *nextTick_ += period_;
        answer_.exitCode = platform_.exitCode();
    }
    // After input too: a tap on play is heard without waiting for the next tick.
    if (ticks > 0 || inputSinceTick_) {
        course_.stage().soundingClips(sounding_);
        sound_.syncTimeline(sounding_);
    }
    inputSinceTick_ = false;
}

void PageHost::draw() {
    if (width_ <= 0 || height_ <= 0) return;
    if (!target_ || target_->width() != width_ || target_->height() != height_) {
        target_ = device_.target(width_, height_);
        frames_.invalidate();
    }
    if (frames_.stale(course_.stage())) {
        frames_.draw(course_.stage(), *target_, width_, height_);
        layersToMake_ = true;
    } else if (layersToMake_) {
        // The layers of what stays still are made in the frames where nothing changed.
        layersToMake_ = frames_.prepare(render::FrameRenderer::Clock::now() + kSpareTime);
    }
    if (!device_.stream().numbers.empty()) answer_.stream = render::canvas::encode(device_.take());
}

void PageHost::resize(int width, int height) {
    width_ = width;
    height_ = height;
}

PointerAnswer PageHost::pointer(PointerAction action, double x, double y) {
    inputSinceTick_ = true;
    catchUp();
    const render::Point at = frames_.viewport(width_, height_).toStage({x, y});
    switch (action) {
        case PointerAction::Move: input_.moveTo(at.x, at.y); break;
        case PointerAction::Press: input_.press(at.x, at.y); break;
        case PointerAction::Release: input_.release(at.x, at.y); break;
        case PointerAction::Leave: input_.leaveAll(); break;
    }
    const bool changed = showFocus();
    return PointerAnswer{input_.handCursor(), changed, input_.focus().has_value()};
}

bool PageHost::showFocus() {
    const bool changed = input_.focusChanged();
    const auto focus = input_.focus();
    focus ? frames_.setFocus(focus->field, focus->caret) : frames_.setFocus(std::nullopt);
    return changed;
}

void PageHost::key(std::string_view name) {
    inputSinceTick_ = true;
    catchUp();
    if (const auto edit = input::editKeyNamed(name); edit && input_.edit(*edit)) {
        showFocus();
        return;
    }
    course_.keyDown(name);
    platform_.takeCancelled(name);  // a page has no back key of its own to carry out
}

void PageHost::typed(std::string_view text) {
    inputSinceTick_ = true;
    catchUp();
    if (input_.type(text)) showFocus();
}

void PageHost::visible(bool shown) {
    catchUp();
    shown ? course_.stage().activate() : course_.stage().deactivate();
}

// A file not yet in the page's memory is fetched, with the segments after it, each once; it
// sounds from the moment it has arrived, where its clip then stands.
bool PageHost::soundArrived(const std::filesystem::path& file, std::span<const std::filesystem::path> following) {
    if (arrived_.count(file.string())) return true;
    if (requested_.insert(file.string()).second) pageFetchSound(file.c_str());
    for (const std::filesystem::path& next : following) {
        if (!arrived_.count(next.string()) && requested_.insert(next.string()).second) pageFetchSound(next.c_str());
    }
    return false;
}

}  // namespace page
