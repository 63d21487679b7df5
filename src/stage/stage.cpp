// The frame clock and the life of clips: arriving, entering frames, running entry actions,
// leaving. Input delivery lives in stage_input.cpp, look-up by path in stage_paths.cpp.
#include "stage/stage.h"

#include <algorithm>

namespace stage {

namespace {

constexpr std::uint32_t kBlockSize = 256;

}  // namespace

Stage::Stage(const Symbol& root, const ScriptBook& scripts, double frameRate)
    : rootSymbol_(root), scripts_(scripts), frameRate_(frameRate) {
    // Storage for one tick's work is reserved up front, so that a tick allocates nothing.
    work_.reserve(1024);
    arrivals_.reserve(256);
    sounders_.reserve(64);
}

Stage::~Stage() = default;

Clip* Stage::get(ClipId id) {
    if (id.index >= used_) return nullptr;
    Clip& clip = blocks_[id.index / kBlockSize][id.index % kBlockSize];
    return (clip.alive && clip.generation == id.generation) ? &clip : nullptr;
}

const Clip* Stage::get(ClipId id) const { return const_cast<Stage*>(this)->get(id); }

ClipRef Stage::root() { return ClipRef(this, root_); }

const Stage::SymbolInfo& Stage::infoFor(const Symbol& symbol) {
    auto found = info_.find(&symbol);
    if (found != info_.end()) return found->second;
    SymbolInfo info;
    info.actions = scripts_.find(symbol.name);
    const int last = symbol.frameCount;
    for (const Placement& placement : symbol.placements) {
        info.animated = info.animated || placement.keys.size() > 1;
        const bool wrapChanges = placement.span.contains(last) != placement.span.contains(1);
        const bool keyed = placement.keys.size() > 1;
        // Held alike on both frames of the wrap, a keyed placement may still stand differently.
        info.wrapChangesDrawn = info.wrapChangesDrawn || wrapChanges ||
                                (keyed && placement.span.contains(last) && placement.span.contains(1));
        if (keyed) {
            const FrameSpan moving{std::max(placement.span.first, placement.keys.front().frame + 1),
                                   std::min(placement.span.last, placement.keys.back().frame)};
            if (moving.first <= moving.last) info.moving.push_back(moving);
        }
        info.drawnBoundaries.push_back(placement.span.first);
        info.drawnBoundaries.push_back(placement.span.last + 1);
        if (!placement.symbol || !placement.symbol->isLive()) continue;
        info.wrapChangesChildren = info.wrapChangesChildren || wrapChanges;
        info.childBoundaries.push_back(placement.span.first);
        info.childBoundaries.push_back(placement.span.last + 1);
    }
    for (std::vector<int>* frames : {&info.childBoundaries, &info.drawnBoundaries}) {
        std::sort(frames->begin(), frames->end());
        frames->erase(std::unique(frames->begin(), frames->end()), frames->end());
    }
    return info_.emplace(&symbol, std::move(info)).first->second;
}

Clip& Stage::allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (used_ % kBlockSize == 0) blocks_.push_back(std::make_unique<Clip[]>(kBlockSize));
        index = used_++;
    }
    Clip& clip = blocks_[index / kBlockSize][index % kBlockSize];
    const std::uint32_t generation = clip.generation + 1;
    clip = Clip{};
    clip.generation = generation;
    clip.alive = true;
    clip.self = ClipId{index, generation};
    return clip;
}

void Stage::release(Clip& clip) {
    for (const ChildSlot& slot : clip.children)
        if (Clip* child = get(slot.clip)) release(*child);
    if (!clip.symbol->sounds.empty())
        std::erase(sounders_, clip.self);
    clip.alive = false;
    clip.children.clear();
    clip.handlers.clear();
    free_.push_back(clip.self.index);
    touch();
}

ClipId Stage::arrive(const Symbol& symbol, const Placement* placement, ClipId parent) {
    const SymbolInfo& info = infoFor(symbol);
    Clip& clip = allocate();
    clip.symbol = &symbol;
    clip.placement = placement;
    clip.parent = parent;
    clip.actions = info.actions;
    clip.childBoundaries = &info.childBoundaries;
    clip.drawnBoundaries = &info.drawnBoundaries;
    clip.animated = info.animated;
    clip.moving = &info.moving;
    clip.wrapChangesChildren = info.wrapChangesChildren;
    clip.wrapChangesDrawn = info.wrapChangesDrawn;
    clip.handCursor = placement ? placement->handCursor || symbol.kind == SymbolKind::Button : false;
    clip.passThrough = placement && placement->passThrough;
    if (symbol.kind == SymbolKind::Text) clip.text = symbol.text.text;
    if (symbol.kind == SymbolKind::Slider) clip.sliderValue = symbol.slider.value;
    if (!symbol.sounds.empty()) sounders_.push_back(clip.self);
    if (symbol.frameCount > 1) adjustActive(clip, 1);
    clip.entryPending = true;
    const ClipId id = clip.self;
    arrivals_.push_back(id);
    reconcileChildren(clip);
    touch();
    return id;
}

// Children leave when the parent's frame no longer holds them and arrive, new and at frame 1,
// when it does; children held by both the old and the new frame keep their state.
void Stage::reconcileChildren(Clip& clip) {
    const std::vector<Placement>& placements = clip.symbol->placements;
    const int frame = clip.frame;
    std::erase_if(clip.children, [&](const ChildSlot& slot) {
        if (placements[slot.placement].span.contains(frame)) return false;
        if (Clip* child = get(slot.clip)) {
            adjustActive(clip, -static_cast<std::int64_t>(child->activeBelow));
            release(*child);
        }
        return true;
    });
    std::size_t next = 0;
    for (std::uint32_t index = 0; index < placements.size(); ++index) {
        const Placement& placement = placements[index];
        if (!placement.symbol || !placement.symbol->isLive() || !placement.span.contains(frame)) continue;
        while (next < clip.children.size() && clip.children[next].placement < index) ++next;
        if (next < clip.children.size() && clip.children[next].placement == index) continue;
        const ClipId parent = clip.self;
        const ClipId child = arrive(*placement.symbol, &placement, parent);
        clip.children.insert(clip.children.begin() + static_cast<std::ptrdiff_t>(next),
                             ChildSlot{index, child});
    }
}

void Stage::runEntry(Clip& clip) {
    if (!clip.actions) return;
    const Action* action = clip.actions->at(clip.frame);
    if (!action) return;
    const ClipRef self(this, clip.self);
    guarded([action, self] { (*action)(self); });
}

// Runs the first-frame actions of the clips that arrived since `from`, parent before children,
// in display order. A clip that was moved or removed in the meantime has lost its turn.
void Stage::runArrivals(std::size_t from) {
    for (std::size_t i = from; i < arrivals_.size(); ++i) {
        Clip* clip = get(arrivals_[i]);
        if (!clip || !clip->entryPending) continue;
        clip->entryPending = false;
        runEntry(*clip);
    }
    arrivals_.resize(from);
}

void Stage::enterFrame(Clip& clip, int frame) {
    clip.frame = frame;
    clip.entryPending = false;
    touch();
    const std::size_t mark = arrivals_.size();
    reconcileChildren(clip);
    // Parent before children: the arrivals' first-frame actions follow the entered frame's.
    runEntry(clip);
    runArrivals(mark);
}

void Stage::adjustActive(Clip& from, std::int64_t delta) {
    for (Clip* at = &from; at; at = get(at->parent))
        at->activeBelow = static_cast<std::uint32_t>(static_cast<std::int64_t>(at->activeBelow) + delta);
}

void Stage::setPlaying(Clip& clip, bool playing) {
    if (clip.playing == playing) return;
    clip.playing = playing;
    if (clip.symbol->frameCount > 1) adjustActive(clip, playing ? 1 : -1);
}

void Stage::launch() {
    arrivals_.clear();
    root_ = arrive(rootSymbol_, nullptr, ClipId{});
    runArrivals(0);
}

void Stage::collectPlaying(Clip& clip) {
    if (clip.playing && clip.symbol->frameCount > 1) work_.push_back(clip.self);
    for (const ChildSlot& slot : clip.children) {
        Clip* child = get(slot.clip);
        if (child && child->activeBelow > 0) collectPlaying(*child);
    }
}

// Clips entered in this tick are the ones that advanced and the arrivals beneath them, so the
// walk goes only where something plays or has just arrived.
void Stage::collectPending(Clip& clip) {
    if (clip.entryPending) work_.push_back(clip.self);
    for (const ChildSlot& slot : clip.children) {
        Clip* child = get(slot.clip);
        if (child && (child->activeBelow > 0 || child->entryPending)) collectPending(*child);
    }
}

void Stage::tick() {
    Clip* root = get(root_);
    if (!root) return;
    ++ticks_;

    work_.clear();
    if (root->activeBelow > 0) collectPlaying(*root);
    // A clip that plays over frames that all look alike (a timer, a narration track, a
    // background that only keeps time) changes nothing drawn: the renderer is told of a change
    // only when some advancing clip's picture may differ.
    bool drawnChange = false;
    for (const ClipId id : work_) {
        Clip& clip = *get(id);
        clip.frame = clip.frame == clip.symbol->frameCount ? 1 : clip.frame + 1;
        clip.entryPending = true;
        const std::vector<int>& drawn = *clip.drawnBoundaries;
        drawnChange = drawnChange || clip.animated || clip.frame == 1 ||
                      std::binary_search(drawn.begin(), drawn.end(), clip.frame);
    }
    if (drawnChange) touch();

    for (const ClipId id : work_) {
        Clip* clip = get(id);  // a parent reconciled earlier in this loop may have removed it
        if (!clip) continue;
        const std::vector<int>& boundaries = *clip->childBoundaries;
        if (clip->frame == 1 || std::binary_search(boundaries.begin(), boundaries.end(), clip->frame))
            reconcileChildren(*clip);
    }
    // Clips that arrived in this tick wait for the entry pass below, in display order. With no
    // arrivals, the clips that advanced are already listed in display order.
    if (!arrivals_.empty()) {
        arrivals_.clear();
        work_.clear();
        collectPending(*root);
    }
    for (std::size_t i = 0; i < work_.size(); ++i) {
        Clip* clip = get(work_[i]);
        if (!clip || !clip->entryPending) continue;
        clip->entryPending = false;
        runEntry(*clip);
    }
}

bool Stage::anythingPlays() const {
    const Clip* root = get(root_);
    return root && root->activeBelow > 0;
}

void Stage::soundingClips(std::vector<SoundingClip>& out) {
    out.clear();
    for (const ClipId id : sounders_) {
        const Clip* clip = get(id);
        if (!clip || !clip->playing) continue;
        const SoundSegment* segment = clip->symbol->soundAt(clip->frame);
        if (!segment) continue;
        out.push_back({id, segment, segment->startSeconds + (clip->frame - segment->span.first) / frameRate_});
    }
}

}  // namespace stage
