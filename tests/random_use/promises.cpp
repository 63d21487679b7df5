#include "promises.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>
#include <vector>

#include "app/names.h"
#include "conversation/names.h"
#include "course/expected_script.h"
#include "grammar/names.h"
#include "lessons/names.h"
#include "practice/names.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "stage/clip.h"
#include "vocabulary/names.h"

namespace random_use {

namespace {

namespace rn = recorder::names;

// Wiring a handler again changes nothing: no clip holds two of one event and identity.
std::string handlersOnce(stage::Stage& stage) {
    std::vector<stage::ClipId> open{stage.root().id()};
    while (!open.empty()) {
        const stage::Clip* clip = stage.get(open.back());
        open.pop_back();
        if (!clip) continue;
        std::set<std::pair<int, std::string>> seen;
        for (const stage::WiredHandler& handler : clip->handlers)
            if (!seen.emplace(static_cast<int>(handler.type), handler.id).second)
                return "a handler is wired twice on " + stage::ClipRef(&stage, clip->self).path();
        for (const stage::ChildSlot& slot : clip->children) open.push_back(slot.clip);
    }
    return "";
}

// A panel, or a part of one, that stands still stands on one of its named frames: at rest,
// open, or a page. Every clip at `path` (the lesson menu's tiles share a name) is held to it.
struct StillFrames {
    std::string path;
    std::vector<int> frames;
};

std::vector<StillFrames> stillFrames() {
    std::vector<StillFrames> all = {
        {std::string(app::names::kAboutPanel), {app::names::kAboutRest, app::names::kAboutOpen}},
        {std::string(rn::kPanel), {rn::kRestFrame, rn::kOpenFrame}},
        {std::string(quiz::names::kPanel), {quiz::names::kPanelRest, quiz::names::kPanelOpen}},
        {std::string(grammar::names::kBoard), {grammar::names::kBoardRest, grammar::names::kBoardOpen}},
    };
    StillFrames vocabulary{std::string(vocabulary::names::kPanel), {}};
    for (const auto& section : vocabulary::names::kSections) {
        vocabulary.frames.push_back(section.rest);
        vocabulary.frames.push_back(section.open);
    }
    all.push_back(vocabulary);
    StillFrames questions{std::string(quiz::names::kQuestionsPath), {}};
    for (int frame = 1; frame <= quiz::names::kQuestionFrames; ++frame) questions.frames.push_back(frame);
    all.push_back(questions);
    for (const auto& card : grammar::names::kCards)
        all.push_back({grammar::names::cardPath(card), {grammar::names::kCardRest, grammar::names::kCardOpen}});
    for (int lesson = 1; lesson <= lessons::names::kLessonCount; ++lesson)
        all.push_back({lessons::names::itemPath(lesson), {lessons::names::kItemRest, lessons::names::kItemHovered}});
    return all;
}

}  // namespace

std::string Promises::panelsAtRest(stage::Stage& stage) {
    static const std::vector<StillFrames> panels = stillFrames();
    for (const StillFrames& panel : panels) {
        const auto clip = stage.find(panel.path);
        if (!clip || clip->isPlaying()) continue;
        const int frame = clip->currentFrame();
        if (std::find(panel.frames.begin(), panel.frames.end(), frame) == panel.frames.end())
            return panel.path + " stands stopped on frame " + std::to_string(frame) +
                   ", which is none of its rest or open frames";
        if (frame != panel.frames.front()) saw(panel.path + " off its rest frame");
    }
    // The quiz's verdict shows nothing, right or wrong, on the frame of that label.
    if (const auto verdict = stage.find(quiz::names::kVerdict); verdict && !verdict->isPlaying()) {
        const std::string label(verdict->currentLabel().value_or(""));
        if (label != quiz::names::kRight && label != quiz::names::kWrong && label != quiz::names::kNoVerdict)
            return "the quiz's verdict stands on frame " + std::to_string(verdict->currentFrame()) +
                   ", which is no verdict's";
        saw("verdict " + label);
    }
    return "";
}

namespace {

// The number after `"frames":` in an output answer; 0 when there is none (no sound played).
std::size_t framesIn(std::string_view answer) {
    const std::string_view key = "\"frames\":";
    const std::size_t at = answer.find(key);
    std::size_t frames = 0;
    if (at != std::string_view::npos) {
        const char* begin = answer.data() + at + key.size();
        std::from_chars(begin, answer.data() + answer.size(), frames);
    }
    return frames;
}

std::size_t countIn(std::string_view line) {
    std::size_t count = 0;
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) std::from_chars(line.data() + blank + 1, line.data() + line.size(), count);
    return count;
}

bool starts(std::string_view line, std::string_view word) {
    return line.substr(0, line.find(' ')) == word;
}

}  // namespace

std::string Promises::check(stage::Stage& stage, const platform::HeadlessPlatform& device, std::string_view line,
                            std::string_view answer) {
    if (std::string broken = handlersOnce(stage); !broken.empty()) return broken;
    if (std::string broken = conversation(stage, starts(line, "tick")); !broken.empty()) return broken;
    if (std::string broken = recorder(stage, device, line, answer); !broken.empty()) return broken;
    return panelsAtRest(stage);
}

std::string Promises::conversation(stage::Stage& stage, bool ticked) {
    const auto conversationClip = stage.find(conversation::names::kConversation);
    if (!conversationClip) return "";
    const bool playing = conversationClip->isPlaying();
    // The conversation plays only in the tick after a pause ends: the timer then stands stopped on
    // the end frame of its run, and nothing a learner taps sets the conversation playing.
    if (playing && ticked) {
        const stage::ClipRef timer = stage.at(conversation::names::kDelayTimer);
        const int end = timer.currentFrame();
        if (timer.isPlaying() || (end != 25 && end != 97 && end != 215 && end != 385))
            return "the conversation plays, but no pause ended in the last tick";
    }
    if (playing && !ticked && !wasPlaying_) return "a tap set the conversation playing";
    wasPlaying_ = playing;
    // Resting on a sentence, the title names that sentence's lesson.
    if (!playing) {
        const int sentence = conversationClip->currentFrame();
        const int lesson = course::testing::expectedSentence(sentence).lesson;
        if (stage.at(conversation::names::kTitle).currentFrame() != lesson)
            return "the conversation rests on sentence " + std::to_string(sentence) + " of lesson " +
                   std::to_string(lesson) + " under the title of lesson " +
                   std::to_string(stage.at(conversation::names::kTitle).currentFrame());
    }
    return "";
}

std::string Promises::recorder(stage::Stage& stage, const platform::HeadlessPlatform& device, std::string_view line,
                               std::string_view answer) {
    const auto panel = stage.find(rn::kPanel);
    const bool open = panel && !panel->isPlaying() && panel->currentFrame() == rn::kOpenFrame;
    const std::string at = std::string(rn::kPanel) + "/";
    const auto look = [&](std::string_view name) { return stage.at(at + std::string(name)); };
    const bool recording = open && look(rn::kRecordLook).currentFrame() == rn::kActiveLook;
    const bool playing = open && look(rn::kPlayLook).currentFrame() == rn::kActiveLook;
    const auto sayIt = stage.find(practice::names::kSayItPath);
    const bool sayingIt = sayIt && sayIt->currentFrame() == practice::names::kSayItRecording;

    // The recorder's take as the device delivered it: blocks reach only an attached receiver,
    // and the end of a recording that had the microphone makes what it received the take,
    // read from its start (a take may be recorded while the one before plays).
    if (starts(line, "micblock") && micWasAttached_ && wasRecording_) recording_ += countIn(line);
    if (recording && !wasRecording_) {
        recording_ = 0;
        recordingHeard_ = false;
    }
    if (recording && device.micAttached()) recordingHeard_ = true;
    if (!recording && wasRecording_ && recordingHeard_) {
        take_ = recording_;
        played_ = 0;
    }
    if (starts(line, "output") && wasTakePlaying_) {
        played_ += framesIn(answer);
        if (played_ > take_)
            return "the playback gave " + std::to_string(played_) + " samples of a take of " + std::to_string(take_);
    }
    if (!playing) played_ = 0;  // the next playback reads on from where this one stopped, or from the start
    micWasAttached_ = device.micAttached();
    wasRecording_ = recording;
    wasTakePlaying_ = playing;

    // One microphone, held by whoever records: the recorder or Say it, never both.
    if (recording && sayingIt) return "the recorder and Say it record at once";
    if (device.micAttached() && !recording && !sayingIt) return "the microphone is attached with nothing recording";
    if (sayingIt && !device.micAttached()) return "Say it records with no microphone attached";
    if (sayingIt) saw("saying it");
    if (!open) return "";

    const stage::ClipRef recordLook = look(rn::kRecordLook);
    const stage::ClipRef playLook = look(rn::kPlayLook);
    if (recordLook.isPlaying() || playLook.isPlaying()) return "a recorder toggle's look is playing";
    if (look(rn::kRecordMessage).isPlaying() != recording) return "the record message disagrees with the record toggle";
    if (look(rn::kPlayMessage).isPlaying() != playing) return "the play message disagrees with the play toggle";
    // A playback hides the record toggle, a recording going on beneath it or not, until it
    // ends; then the record toggle shows again, so that a recording can always be stopped.
    const bool recordShown = look(rn::kRecordToggle).visible();
    if (recordShown != recordLook.visible()) return "the record toggle and its look disagree on showing";
    if (recordShown == playing)
        return playing ? "the record toggle shows during a playback" : "the record toggle is hidden with nothing playing";
    if (playing && !look(rn::kPlayToggle).visible()) return "a hidden play toggle plays";
    // With the panel out nothing else plays: opening it stopped what Say it played.
    if (device.soundPlaying() != playing)
        return playing ? "the play toggle shows playing with no sound" : "a sound plays under an idle play toggle";
    const bool microphone = !look(rn::kNoMicrophoneNote).visible();
    if (recording && microphone && !device.micAttached()) return "the record toggle records with no microphone attached";
    saw(recording && playing ? "recording and playing" : recording ? "recording" : playing ? "playing" : "recorder idle");
    return "";
}

}  // namespace random_use
