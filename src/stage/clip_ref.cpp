// The commands and queries of a clip handle. Every command on a clip that has left the stage,
// and every go-to aimed at a frame or label that is not there, throws MissingTarget.
#include "stage/clip_ref.h"

#include <algorithm>

#include "stage/stage.h"
#include "stage/text_length.h"

namespace stage {

namespace {

Clip& require(Stage* stage, ClipId id) {
    Clip* clip = stage ? stage->get(id) : nullptr;
    if (!clip) throw MissingTarget("clip is not on the stage");
    return *clip;
}

int frameOf(const Clip& clip, std::string_view label) {
    if (auto frame = clip.symbol->frameOfLabel(label)) return *frame;
    throw MissingTarget("`" + clip.symbol->name + "` has no label \"" + std::string(label) + "\"");
}

void checkFrame(const Clip& clip, int frame) {
    if (frame < 1 || frame > clip.symbol->frameCount)
        throw MissingTarget("`" + clip.symbol->name + "` has no frame " + std::to_string(frame));
}

// A go-to aimed at the frame the playhead stands on only sets playing or stopped.
void go(Stage& stage, Clip& clip, int frame, bool playing) {
    stage.setPlaying(clip, playing);
    if (frame != clip.frame) stage.enterFrame(clip, frame);
}

}  // namespace

bool ClipRef::alive() const { return stage_ && stage_->get(id_); }

void ClipRef::play() const { stage_->setPlaying(require(stage_, id_), true); }
void ClipRef::stop() const { stage_->setPlaying(require(stage_, id_), false); }

void ClipRef::playFrom(int frame) const {
    Clip& clip = require(stage_, id_);
    checkFrame(clip, frame);
    go(*stage_, clip, frame, true);
}

void ClipRef::playFrom(std::string_view label) const {
    Clip& clip = require(stage_, id_);
    go(*stage_, clip, frameOf(clip, label), true);
}

void ClipRef::stopAt(int frame) const {
    Clip& clip = require(stage_, id_);
    checkFrame(clip, frame);
    go(*stage_, clip, frame, false);
}

void ClipRef::stopAt(std::string_view label) const {
    Clip& clip = require(stage_, id_);
    go(*stage_, clip, frameOf(clip, label), false);
}

// A step leaves the clip stopped; past either end it stays where it is and runs nothing.
void ClipRef::nextFrame() const {
    Clip& clip = require(stage_, id_);
    stage_->setPlaying(clip, false);
    if (clip.frame < clip.symbol->frameCount) stage_->enterFrame(clip, clip.frame + 1);
}

void ClipRef::prevFrame() const {
    Clip& clip = require(stage_, id_);
    stage_->setPlaying(clip, false);
    if (clip.frame > 1) stage_->enterFrame(clip, clip.frame - 1);
}

int ClipRef::currentFrame() const { return require(stage_, id_).frame; }
int ClipRef::totalFrames() const { return require(stage_, id_).symbol->frameCount; }
bool ClipRef::isPlaying() const { return require(stage_, id_).playing; }

std::optional<std::string_view> ClipRef::currentLabel() const {
    const Clip& clip = require(stage_, id_);
    if (const std::string* label = clip.symbol->labelAt(clip.frame)) return std::string_view(*label);
    return std::nullopt;
}

void ClipRef::setVisible(bool visible) const {
    Clip& clip = require(stage_, id_);
    if (clip.visible != visible) stage_->touch();
    clip.visible = visible;
}

bool ClipRef::visible() const { return require(stage_, id_).visible; }

void ClipRef::setColor(const ColorTransform& color) const {
    Clip& clip = require(stage_, id_);
    clip.color = color;
    stage_->touch();
}

const ColorTransform& ClipRef::color() const { return require(stage_, id_).color; }

void ClipRef::setHandCursor(bool on) const { require(stage_, id_).handCursor = on; }
bool ClipRef::handCursor() const { return require(stage_, id_).handCursor; }
void ClipRef::setPassThrough(bool on) const { require(stage_, id_).passThrough = on; }
bool ClipRef::passThrough() const { return require(stage_, id_).passThrough; }

void ClipRef::on(EventType type, HandlerId id, std::function<void(const Event&)> handler) const {
    stage_->wire(require(stage_, id_), type, std::move(id), std::move(handler));
}

void ClipRef::off(EventType type, std::string_view id) const {
    std::erase_if(require(stage_, id_).handlers,
                  [&](const WiredHandler& wired) { return wired.type == type && wired.id == id; });
}

const std::string& ClipRef::text() const { return require(stage_, id_).text; }

void ClipRef::setText(std::string text) const {
    Clip& clip = require(stage_, id_);
    if (const std::size_t limit = clip.symbol->text.limit) text.resize(bytesOfCharacters(text, limit));
    clip.text = std::move(text);
    stage_->touch();
}

void ClipRef::setHighlight(TextSpan span) const {
    Clip& clip = require(stage_, id_);
    if (clip.highlight == span) return;
    clip.highlight = span;
    stage_->touch();
}

TextSpan ClipRef::highlight() const { return require(stage_, id_).highlight; }

void ClipRef::setWordMarks(std::vector<WordMark> marks) const {
    Clip& clip = require(stage_, id_);
    if (clip.wordMarks == marks) return;
    clip.wordMarks = std::move(marks);
    stage_->touch();
}

const std::vector<WordMark>& ClipRef::wordMarks() const { return require(stage_, id_).wordMarks; }

double ClipRef::sliderValue() const { return require(stage_, id_).sliderValue; }

void ClipRef::setSliderValue(double value) const {
    Clip& clip = require(stage_, id_);
    const SliderDef& slider = clip.symbol->slider;
    clip.sliderValue = std::clamp(value, std::min(slider.minimum, slider.maximum),
                                  std::max(slider.minimum, slider.maximum));
    stage_->touch();
}

std::optional<ClipRef> ClipRef::findChild(std::string_view instanceName) const {
    const Clip& clip = require(stage_, id_);
    for (const ChildSlot& slot : clip.children) {
        const Clip* child = stage_->get(slot.clip);
        if (child && child->placement->instanceName == instanceName) return ClipRef(stage_, slot.clip);
    }
    return std::nullopt;
}

ClipRef ClipRef::child(std::string_view instanceName) const {
    // A child placed without a name cannot be addressed: an empty name finds nothing.
    if (instanceName.empty()) throw MissingTarget("an empty name in a path names no child of `" + path() + "`");
    if (auto found = findChild(instanceName)) return *found;
    throw MissingTarget("no child `" + std::string(instanceName) + "` in `" + path() + "`");
}

std::optional<ClipRef> ClipRef::parent() const {
    const Clip& clip = require(stage_, id_);
    if (!stage_->get(clip.parent)) return std::nullopt;
    return ClipRef(stage_, clip.parent);
}

std::string_view ClipRef::name() const {
    const Clip& clip = require(stage_, id_);
    return clip.placement ? std::string_view(clip.placement->instanceName) : std::string_view();
}

std::string ClipRef::path() const {
    std::vector<std::string_view> names;
    for (const Clip* clip = stage_ ? stage_->get(id_) : nullptr; clip && clip->placement;
         clip = stage_->get(clip->parent))
        names.push_back(clip->placement->instanceName);
    std::string joined;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!joined.empty()) joined += '/';
        joined += *name;
    }
    return joined;
}

const Symbol& ClipRef::symbol() const { return *require(stage_, id_).symbol; }
const Placement* ClipRef::placement() const { return require(stage_, id_).placement; }

}  // namespace stage
