// The stage: the live display tree under the root timeline, its frame clock and the delivery
// of input. One thread: every action and handler runs to its end before anything else.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/clip.h"
#include "stage/clip_ref.h"
#include "stage/events.h"
#include "stage/missing_target.h"
#include "stage/script_book.h"
#include "stage/symbol.h"

namespace stage {

// The timeline sound one clip makes at this moment.
struct SoundingClip {
    ClipId clip;
    const SoundSegment* segment = nullptr;
    double seconds = 0;  // position inside the segment's sound
};

class Stage {
public:
    Stage(const Symbol& root, const ScriptBook& scripts, double frameRate = 24);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The root arrives on the stage and enters frame 1: its action and the first-frame actions
    // of its children run.
    void launch();
    // One tick of the frame clock: every playing clip advances one frame (after its last,
    // frame 1), children arrive and leave to match, then entry actions run, parent before
    // children, in display order. Clips that arrive in the tick do not also advance in it.
    void tick();
    double frameRate() const { return frameRate_; }
    std::uint64_t ticks() const { return ticks_; }

    ClipRef root();
    ClipRef at(std::string_view path);                  // throws MissingTarget
    std::optional<ClipRef> find(std::string_view path);  // nullopt when not on the stage
    // Paths of every clip on the stage whose instance name is `name`, in display order.
    std::vector<std::string> pathsNamed(std::string_view name);

    // Input. Each returns whether the control took it: a control that is not on the stage,
    // is hidden (itself or a container) or lets pointer input pass takes nothing.
    bool click(ClipRef control);
    // A tap on a text may say which byte of its text lay under the finger.
    bool click(ClipRef control, std::optional<std::size_t> textIndex);
    bool pointerEnter(ClipRef control);
    bool pointerLeave(ClipRef control);
    // The learner drags the slider's thumb: its value changes, then the thumb-drag notice.
    bool dragThumb(ClipRef slider, double value);
    // The wheel turned over the control: the innermost clip from it outwards that handles
    // Wheel takes it; false when none does.
    bool wheel(ClipRef control, double notches);
    // The clip that takes a drag pressed on the control: the innermost from it outwards that
    // handles Drag, if any. A press that no clip claims stays a tap however far it moves.
    std::optional<ClipRef> dragClaimer(ClipRef control);
    // The claimed drag moved `dy` stage pixels down (negative: up).
    bool drag(ClipRef claimer, double dy);
    // A key-down on the stage; returns whether a handler cancelled the key's default action.
    bool keyDown(std::string_view key);
    void activate();
    void deactivate();
    bool takesPointer(ClipRef control);

    // Handlers on the stage itself: KeyDown, Activate, Deactivate.
    void on(EventType type, HandlerId id, Handler handler);

    // Runs `work` as one action or handler: a MissingTarget thrown inside abandons the rest of
    // it, silently. Commands from outside any action (tests, tools) use it too.
    template <class Work>
    void guarded(Work&& work);

    // Every timeline sound that sounds now (its clip playing over one of its sound frames).
    // Fills `out`, reusing its storage.
    void soundingClips(std::vector<SoundingClip>& out);
    // Grows whenever anything that is drawn may have changed.
    std::uint64_t revision() const { return revision_; }
    // Whether some clip plays over more than one frame: if none does, ticks change nothing
    // until input or a notice moves a clip.
    bool anythingPlays() const;
    // Quiet ticks change nothing but the frame numbers of playing clips: no action runs, no
    // child arrives or leaves, no timeline sound starts, sounds or ends, and nothing drawn
    // where it can be seen changes. How many of the coming ticks are quiet, up to `most`
    // (`most` itself while nothing that plays ever meets such a frame).
    std::uint64_t quietTicks(std::uint64_t most) const;
    // Carries out at once as many of the next `most` ticks as are quiet and returns how many:
    // each playing clip's frame moves on as far as that many ticks would have moved it,
    // computed rather than ticked, and the tick count grows by as many.
    std::uint64_t skipQuietTicks(std::uint64_t most);

    // Internal access for ClipRef and the renderer.
    Clip* get(ClipId id);
    const Clip* get(ClipId id) const;
    void enterFrame(Clip& clip, int frame);
    void setPlaying(Clip& clip, bool playing);
    void touch() { ++revision_; }
    void wire(Clip& clip, EventType type, HandlerId id, Handler handler);

private:
    Clip& allocate();
    void release(Clip& clip);
    ClipId arrive(const Symbol& symbol, const Placement* placement, ClipId parent);
    void reconcileChildren(Clip& clip);
    void runEntry(Clip& clip);
    void runArrivals(std::size_t from);
    void collectPending(Clip& clip);
    void collectPlaying(Clip& clip);
    void adjustActive(Clip& from, std::int64_t delta);
    bool deliver(Clip& clip, const Event& event);
    bool reachable(const Clip& clip) const;
    template <class Visit>
    void visitPlaying(const Clip& clip, bool shown, Visit& visit) const;

    struct SymbolInfo {
        const FrameActions* actions = nullptr;
        std::vector<int> childBoundaries;
        // What a clip of the symbol shows changes as it advances only where a placement's span
        // begins or ends, or all along where a placement's transform is keyed to move.
        std::vector<int> drawnBoundaries;
        bool animated = false;
        std::vector<FrameSpan> moving;
        bool wrapChangesChildren = false;
        bool wrapChangesDrawn = false;
    };
    const SymbolInfo& infoFor(const Symbol& symbol);
    static constexpr int kMaxNesting = 200;

    const Symbol& rootSymbol_;
    const ScriptBook& scripts_;
    double frameRate_;
    ClipId root_;
    std::uint64_t ticks_ = 0;
    std::uint64_t revision_ = 0;
    int depth_ = 0;

    std::vector<std::unique_ptr<Clip[]>> blocks_;  // fixed-size blocks: clip addresses hold
    std::vector<std::uint32_t> free_;
    std::uint32_t used_ = 0;

    std::vector<ClipId> work_;      // clips to advance, then entries to run, in one tick
    std::vector<ClipId> arrivals_;  // clips that arrived in the command being carried out
    std::vector<ClipId> sounders_;  // clips whose symbol carries timeline sound
    std::vector<WiredHandler> stageHandlers_;
    std::unordered_map<const Symbol*, SymbolInfo> info_;
};

template <class Work>
void Stage::guarded(Work&& work) {
    // A content loop (an action that sends clips back and forth for ever) ends here instead
    // of overflowing the stack: the innermost action is abandoned like a missing target.
    if (depth_ >= kMaxNesting) return;
    ++depth_;
    try {
        work();
    } catch (const MissingTarget&) {
        // The rest of this one action or handler is abandoned; what it did stays done.
    }
    --depth_;
}

}  // namespace stage
