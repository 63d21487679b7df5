// The logic thread's loop: events, ticks, sound and drawing, one after another.
#include "window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <iostream>
#include <new>
#include <string_view>

#include "clipboard.h"
#include "course/course.h"
#include "environment_check.h"
#include "input/input_router.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window.h"
#include "presented_frames.h"
#include "render/cairo/renderer.h"
#include "sound_device.h"
#include "window_canvas.h"

namespace window {

namespace {

// After a stall (a suspended laptop, a debugger) the clock does not race to catch up.
constexpr int kMostTicksAtOnce = 4;
// While sound plays or the microphone delivers: well inside the 8192 frames (186 ms) an
// on-demand sound is fed ahead.
constexpr int kSoundWakeMilliseconds = 80;
// Quiet ticks are looked for this far ahead; a stage quiet for longer waits for an event.
constexpr std::uint64_t kFarTicks = 24 * 60 * 60;
constexpr int kNoTimeout = -1;
// Spare time before a tick goes to the renderer's layers, less this for events and the tick,
// and at most the slice, so that input waits no longer than that.
constexpr int kSpareMarginMilliseconds = 4;
constexpr int kMostSpareMilliseconds = 30;

// The name the course gives a key; the back key is the one it listens for.
std::string keyName(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(key.sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

class Host {
public:
    Host(const content::Package& package, const HostOptions& options)
        : package_(package),
          window_("English for Beginners", static_cast<int>(package.stageWidth), static_cast<int>(package.stageHeight),
                  options.fullScreen),
          platform_(window_, audio_),
          course_(package, platform_),
          renderer_(package, render::RenderOptions{{0, 0, 0, 255}}),
          input_(course_.stage()) {
        audio_.addSounds(package);
        // A result of work done off the logic thread ends the loop's wait for events at once.
        const Uint32 workDone = SDL_RegisterEvents(1);
        platform_.setBackgroundWake([workDone] {
            SDL_Event event{};
            event.type = workDone;
            SDL_PushEvent(&event);
        });
    }

    int run() {
        course_.launch();
        // The clock starts once the first frame is on the screen: that frame pays for the
        // fonts and the first layout, and frame 2 would otherwise be ticked past unseen.
        draw();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 period = static_cast<Uint64>(static_cast<double>(frequency) / package_.frameRate);
        Uint64 nextTick = SDL_GetPerformanceCounter() + period;
        while (!exitCode()) {
            draw();
            // The loop sleeps to the first tick that changes something seen or heard, or to an
            // event (input, the result of background work); the ticks before it change only
            // frame numbers, which are moved on by as many on waking.
            const std::uint64_t quiet = course_.stage().quietTicks(kFarTicks);
            const std::optional<Uint64> wake =
                quiet >= kFarTicks ? std::nullopt : std::optional(nextTick + quiet * period);
            int wait = untilWake(wake, frequency);
            if (layersToMake_) {
                prepareLayers(wait == kNoTimeout ? kMostSpareMilliseconds + kSpareMarginMilliseconds : wait);
                wait = untilWake(wake, frequency);
                // More layers to make and time to spare: the events are looked at and it goes on.
                if (layersToMake_ && (wait == kNoTimeout || wait > kSpareMarginMilliseconds)) wait = 0;
            }
            SDL_Event event;
            const bool input = wait == kNoTimeout ? SDL_WaitEvent(&event) == 1
                               : wait == 0        ? SDL_PollEvent(&event) == 1
                                                  : SDL_WaitEventTimeout(&event, wait) == 1;
            // Before anything reads the stage: the quiet ticks that came due while it slept.
            skipQuietTicks(nextTick, period);
            if (input) {
                handle(event);
                while (SDL_PollEvent(&event)) handle(event);
            }
            platform_.deliverBackgroundWork();
            audio_.pump();
            reportSoundProblems();
            int ticks = 0;
            while (SDL_GetPerformanceCounter() >= nextTick && !exitCode()) {
                if (++ticks > kMostTicksAtOnce) {
                    nextTick = SDL_GetPerformanceCounter() + period;
                    break;
                }
                course_.tick();
                nextTick += period;
            }
            // After input too: a tap on play is heard without waiting for the next tick.
            if (ticks > 0 || input) {
                course_.stage().soundingClips(sounding_);
                audio_.syncTimeline(sounding_);
            }
        }
        return *exitCode();
    }

private:
    // Carries out at once the quiet ticks among those due now; the rest are ticked.
    void skipQuietTicks(Uint64& nextTick, Uint64 period) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < nextTick) return;
        const std::uint64_t due = (now - nextTick) / period + 1;
        nextTick += course_.stage().skipQuietTicks(due) * period;
    }

    // Milliseconds to sleep before `wake` (none: until an event), no longer than the sound
    // allows while it needs the loop.
    int untilWake(std::optional<Uint64> wake, Uint64 frequency) {
        int wait = wake ? untilTick(*wake, frequency) : kNoTimeout;
        if (!audio_.needsClock()) return wait;
        return wait == kNoTimeout ? kSoundWakeMilliseconds : std::min(wait, kSoundWakeMilliseconds);
    }

    // Rounded up: a wait that ends before the tick is due would only spin the loop.
    static int untilTick(Uint64 nextTick, Uint64 frequency) {
        const Uint64 now = SDL_GetPerformanceCounter();
        return now >= nextTick ? 0 : static_cast<int>(((nextTick - now) * 1000 + frequency - 1) / frequency);
    }

    void prepareLayers(int spareMilliseconds) {
        const int budget = std::min(spareMilliseconds - kSpareMarginMilliseconds, kMostSpareMilliseconds);
        if (budget <= 0) return;
        layersToMake_ = renderer_.prepare(render::Renderer::Clock::now() + std::chrono::milliseconds(budget));
    }

    std::optional<int> exitCode() const {
        if (quitRequested_) return 0;
        return platform_.exitCode();
    }

    render::Point toStage(double windowX, double windowY) const {
        const sdl::WindowPoint pixels = window_.toPixels(windowX, windowY);
        return renderer_.viewport(window_.pixelWidth(), window_.pixelHeight()).toStage({pixels.x, pixels.y});
    }

    render::Point fingerToStage(float x, float y) const {
        return renderer_.viewport(window_.pixelWidth(), window_.pixelHeight())
            .toStage({x * window_.pixelWidth(), y * window_.pixelHeight()});
    }

    // The wheel turns over the pointer; SDL counts a turn away from the learner as positive,
    // the stage a turn toward them, and some systems flip the count.
    void wheel(const SDL_MouseWheelEvent& turn) {
        if (turn.which == SDL_TOUCH_MOUSEID || turn.y == 0) return;
        const int flip = turn.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        const render::Point at = toStage(x, y);
        input_.wheel(at.x, at.y, -flip * turn.y);
        window_.setHandCursor(input_.handCursor());
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: quitRequested_ = true; break;
            case SDL_WINDOWEVENT: windowEvent(event.window); break;
            case SDL_APP_WILLENTERBACKGROUND: course_.stage().deactivate(); break;
            case SDL_APP_DIDENTERFOREGROUND: course_.stage().activate(); break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger itself is handled
                pointer(&input::InputRouter::moveTo, toStage(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                pointer(event.type == SDL_MOUSEBUTTONDOWN ? &input::InputRouter::press : &input::InputRouter::release,
                        toStage(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL: wheel(event.wheel); break;
            case SDL_FINGERDOWN:
                pointer(&input::InputRouter::press, fingerToStage(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                pointer(&input::InputRouter::moveTo, fingerToStage(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                pointer(&input::InputRouter::release, fingerToStage(event.tfinger.x, event.tfinger.y));
                input_.leaveAll();  // a finger has no hover once lifted
                break;
            case SDL_TEXTINPUT: typed(event.text.text); break;
            case SDL_KEYDOWN: key(event.key.keysym); break;
            case SDL_AUDIODEVICEREMOVED:
                if (event.adevice.iscapture) {
                    audio_.captureDeviceRemoved(event.adevice.which);
                } else {
                    audio_.playbackDeviceRemoved(event.adevice.which);
                }
                break;
            default: break;
        }
    }

    void windowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: course_.stage().activate(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: course_.stage().deactivate(); break;
            case SDL_WINDOWEVENT_LEAVE: input_.leaveAll(); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_.invalidate(); break;
            default: break;
        }
    }

    void pointer(void (input::InputRouter::*action)(double, double), render::Point at) {
        (input_.*action)(at.x, at.y);
        window_.setHandCursor(input_.handCursor());
        // A tapped text field takes the keyboard (the on-screen one where the device has one).
        if (input_.focusChanged()) {
            input_.focus() ? SDL_StartTextInput() : SDL_StopTextInput();
            showCaret();
            showPasteNote("");
        }
    }

    void showCaret() {
        const auto focus = input_.focus();
        focus ? renderer_.setFocus(focus->field, focus->caret) : renderer_.setFocus(std::nullopt);
    }

    void typed(const char* text) {
        if (!input_.type(text)) return;
        showCaret();
        showPasteNote("");
    }

    void key(const SDL_Keysym& keysym) {
        if (pasted(keysym)) return showCaret();
        showPasteNote("");  // the learner has gone on: a note about the last paste is done with
        const std::string name = keyName(keysym);
        if (const auto edit = input::editKeyNamed(name); edit && input_.edit(*edit)) return showCaret();
        course_.keyDown(name);
        // The back key leaves the application unless a handler cancelled that.
        if (name == "back" && !platform_.takeCancelled(name)) quitRequested_ = true;
    }

    // Ctrl+V (Cmd+V on a Mac) pastes the clipboard's text into the field with the keyboard,
    // through the same way in as typing, so the field's limit holds for it too: a long text
    // enters as much as fits. An on-screen keyboard's paste arrives as typed text by itself.
    bool pasted(const SDL_Keysym& keysym) {
        if (keysym.sym != SDLK_v || (keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0 || !input_.focus()) return false;
        const ClipboardText clipboard = clipboardText(kMostPastedBytes);
        if (!clipboard.text.empty()) {
            input_.type(clipboard.text);
            showPasteNote("");
        } else if (clipboard.owned) {
            // The clipboard holds something the system would not hand over as text: a paste
            // that silently does nothing would leave the learner pressing the keys again.
            showPasteNote(kPasteFailedNote);
        }
        return true;
    }

    void showPasteNote(std::string_view note) {
        if (const auto field = course_.stage().find(kPasteNotePath)) {
            if (field->text() != note) field->setText(std::string(note));
        } else if (!note.empty()) {
            std::cerr << "course: " << note << '\n';
        }
    }

    void draw() {
        cairo_surface_t* surface = canvas_.surface();
        if (window_.resized()) renderer_.invalidate();
        const int rootFrame = course_.stage().root().currentFrame();
        if (!renderer_.stale(course_.stage())) return presented_.unchanged(rootFrame, course_.stage().ticks());
        const auto& changed = renderer_.draw(course_.stage(), surface, window_.pixelWidth(), window_.pixelHeight());
        layersToMake_ = true;
        if (changed.empty()) return presented_.unchanged(rootFrame, course_.stage().ticks());
        canvas_.present(changed);
        presented_.presented(rootFrame, course_.stage().ticks());
    }

    void reportSoundProblems() {
        for (const std::string& problem : audio_.takeProblems()) std::cerr << "course: " << problem << '\n';
    }

    const content::Package& package_;
    sdl::Window window_;
    WindowCanvas canvas_{window_};
    SoundDevice audio_;
    sdl::SdlPlatform platform_;
    course::Course course_;
    render::Renderer renderer_;
    input::InputRouter input_;
    std::vector<stage::SoundingClip> sounding_;
    bool quitRequested_ = false;
    bool layersToMake_ = false;
    PresentedFrames presented_;
};

}  // namespace

int runCourse(const content::Package& package, const HostOptions& options) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "course: there is no display to show the course on: " << SDL_GetError() << '\n';
        return 1;
    }
    if (const auto problem = videoDriverProblem()) {
        SDL_Quit();
        return refuseToRun(*problem);
    }
    // The course draws its pixels on the processor; on X11 the window's own shared-memory
    // surface shows them directly, where a texture in between costs start-up time and copies.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int code = 1;
    try {
        Host host(package, options);
        code = host.run();
    } catch (const std::bad_alloc&) {
        std::cerr << "course: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "course: " << error.what() << '\n';
    }
    SDL_Quit();
    return code;
}

}  // namespace window
