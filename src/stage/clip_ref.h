// A handle on one live clip of the stage. It stays safe when the clip leaves: every command
// on a clip that is no longer on the stage throws MissingTarget, like a missing child.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/symbol.h"

namespace stage {

class Stage;
struct Event;
enum class EventType : unsigned char;
using HandlerId = std::string;

// A part of a text, in bytes of its string: [begin, end). Empty marks nothing.
struct TextSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool empty() const { return end <= begin; }
    bool operator==(const TextSpan&) const = default;
};

// A word of a text judged for the reader: heard when a take of the sentence was judged, or
// missed. Drawn under the text's glyphs, like the highlight.
enum class WordMarkKind : unsigned char { Heard, Missed };
struct WordMark {
    TextSpan span;
    WordMarkKind kind = WordMarkKind::Heard;
    bool operator==(const WordMark&) const = default;
};

struct ClipId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool operator==(const ClipId&) const = default;
};

class ClipRef {
public:
    ClipRef() = default;
    ClipRef(Stage* stage, ClipId id) : stage_(stage), id_(id) {}

    bool alive() const;
    ClipId id() const { return id_; }
    Stage& stage() const { return *stage_; }
    bool operator==(const ClipRef& other) const { return id_ == other.id_; }

    // Playhead. A go-to or step that enters another frame runs that frame's action (and the
    // first-frame actions of children that arrive with it) before it returns.
    void play() const;
    void stop() const;
    // Go to a frame, by number or label, and play from it, or stop on it (the go-tos).
    void playFrom(int frame) const;
    void playFrom(std::string_view label) const;
    void stopAt(int frame) const;
    void stopAt(std::string_view label) const;
    void nextFrame() const;
    void prevFrame() const;
    int currentFrame() const;
    int totalFrames() const;
    bool isPlaying() const;
    // The label of the current frame, or nullopt when it carries none.
    std::optional<std::string_view> currentLabel() const;

    // Display.
    void show() const { setVisible(true); }
    void hide() const { setVisible(false); }
    void setVisible(bool visible) const;
    bool visible() const;
    void setColor(const ColorTransform& color) const;
    const ColorTransform& color() const;

    // Controls.
    void setHandCursor(bool on) const;
    bool handCursor() const;
    void setPassThrough(bool on) const;
    bool passThrough() const;
    // Wires `handler` for `type` under `id`; a second wiring with the same id changes nothing.
    void on(EventType type, HandlerId id, std::function<void(const Event&)> handler) const;
    void off(EventType type, std::string_view id) const;

    // Text fields and sliders. A text beyond the field's limit is cut at the limit, as a
    // slider's value is held within its range.
    const std::string& text() const;
    void setText(std::string text) const;
    // Texts: the part the reader's eye is led to (the word being spoken), drawn marked; an
    // empty span marks nothing. Set by behaviour, never by the content.
    void setHighlight(TextSpan span) const;
    TextSpan highlight() const;
    // Texts: the words judged heard or missed; none marks nothing. Set by behaviour only.
    void setWordMarks(std::vector<WordMark> marks) const;
    const std::vector<WordMark>& wordMarks() const;
    double sliderValue() const;
    void setSliderValue(double value) const;

    // Tree.
    ClipRef child(std::string_view instanceName) const;  // throws MissingTarget
    std::optional<ClipRef> findChild(std::string_view instanceName) const;
    std::optional<ClipRef> parent() const;
    std::string_view name() const;  // instance name; empty for the root and unnamed children
    std::string path() const;       // instance names from the root joined by '/'
    const Symbol& symbol() const;
    const Placement* placement() const;  // nullptr for the root

private:
    Stage* stage_ = nullptr;
    ClipId id_;
};

}  // namespace stage
