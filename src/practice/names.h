// Every name the practice tools rely on in the content: their holder on the main screen, the
// keys of a desktop keyboard they answer, and the panels a key may close. Their behaviour and
// their contract both read them here, so the two cannot disagree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/names.h"
#include "behaviour/root_controls.h"
#include "behaviour/root_frames.h"
#include "conversation/names.h"
#include "grammar/names.h"
#include "lessons/names.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "vocabulary/names.h"

namespace practice::names {

// The holder of the practice controls: an instance on the root, on the main screen, of the
// symbol of the same name, whose first frame wires the keys and the controls.
inline constexpr std::string_view kHolder = "practice";
inline constexpr int kHolderFrame = 1;

// The sentence's text inside the conversation clip, where the word being spoken is marked.
inline constexpr std::string_view kSentenceText = "sentence";
inline constexpr std::string_view kSentenceTextPath = "txtcon/sentence";
// The root controls that halt the narration: pause, stop and the openers of the panels.
inline constexpr std::array<std::string_view, 6> kNarrationHalters = {
    course::root::kPause,           course::root::kStop,       course::root::kVocabularyOpener,
    course::root::kGrammarOpener,   course::root::kQuizOpener, course::root::kRecorderOpener};

// The practice controls inside the holder, on its only frame. The two settings are clips of
// two frames, off and on; the repeat control is a button.
inline constexpr std::string_view kRepeat = "repeatsentence";
inline constexpr std::string_view kRepeatPause = "repeatpause";
inline constexpr std::string_view kLoop = "loopsentence";
inline constexpr std::string_view kRepeatPausePath = "practice/repeatpause";
inline constexpr std::string_view kLoopPath = "practice/loopsentence";
inline constexpr std::string_view kSettingSymbols[] = {"practice_repeatpause", "practice_loop"};
inline constexpr int kSettingOff = 1;
inline constexpr int kSettingOn = 2;

// The wait after a sentence for the learner to repeat it: rests on frame 1; a wait of N
// ticks plays from kWaitEnd - N and ends on kWaitEnd.
inline constexpr std::string_view kWait = "repeatwait";
inline constexpr std::string_view kWaitPath = "practice/repeatwait";
inline constexpr std::string_view kWaitSymbol = "practice_wait";
inline constexpr int kWaitRest = 1;
inline constexpr int kWaitEnd = 1000;
// The wait is as long as the sentence took to say plus this many seconds; a looped sentence
// without the long wait is said again after this gap alone.
inline constexpr double kWaitExtraSeconds = 1;

// The delay selector's frame that carries no setting (Off): the practice settings put it
// there, since they decide themselves when the conversation moves on.
inline constexpr int kSelectorOff = 5;

// The controls that end a pending pause (cancelDelay): they end the practice wait too.
inline constexpr std::array<std::string_view, 9> kPauseEnders = {
    course::root::kPlay,       course::root::kStop,          course::root::kPause,
    course::root::kNext,       course::root::kPrevious,      course::root::kVocabularyOpener,
    course::root::kGrammarOpener, course::root::kQuizOpener, course::root::kRecorderOpener};
// The selector's arrows: a delay chosen there replaces the practice settings.
inline constexpr std::array<std::string_view, 2> kSelectorArrows = {course::root::kDelayNextSetting,
                                                                     course::root::kDelayPreviousSetting};

// Say it: the control records the learner saying the shown sentence (frame 1 idle, frame 2
// recording, its face then reading Stop); the message line under the progress says what it
// does and how the take was judged.
inline constexpr std::string_view kSayIt = "sayit";
inline constexpr std::string_view kSayItPath = "practice/sayit";
inline constexpr std::string_view kSayItSymbol = "practice_sayit";
inline constexpr int kSayItIdle = 1;
inline constexpr int kSayItRecording = 2;
inline constexpr std::string_view kSayItMessagePath = "practice/saymessage";
// The rate the take is recorded and played at (the microphone's setting in kHz), and its
// longest length: a sentence of the course takes a few seconds to say, and a take left running
// stops by itself, judged as it stands.
inline constexpr int kSayItRateKhz = 44;
inline constexpr double kSayItRate = 44100;
inline constexpr double kSayItMostSeconds = 20;

// The words the recogniser's dictionary lacks, with the phones they are said with.
namespace pronunciations {
inline constexpr std::string_view kTable = "pronunciations";
inline constexpr std::string_view kWord = "word";
inline constexpr std::string_view kPhones = "phones";
}  // namespace pronunciations

// What the message line says, short enough for one line at phone size.
namespace say {
inline constexpr std::string_view kRecording = "Say the sentence, then tap Stop.";
inline constexpr std::string_view kJudging = "Listening to your take...";
inline constexpr std::string_view kNoMicrophone = "No microphone found.";
inline constexpr std::string_view kNoPermission = "The course may not use the microphone.";
inline constexpr std::string_view kAskPermission = "Allow the microphone, then tap Say it.";
inline constexpr std::string_view kCannotListen = "Say it cannot listen on this device.";
// The verdicts, before "N of M words heard."
inline constexpr std::string_view kWellSaid = "Well said!";
inline constexpr std::string_view kNearly = "Nearly!";
inline constexpr std::string_view kTryAgain = "Try again:";
}  // namespace say

// Keeping the learner's place: the continue control, the progress line, the note shown when
// the kept place could not be read or cannot be written, and a tick per lesson heard to its end.
inline constexpr std::string_view kContinuePath = "practice/continueplace";
inline constexpr std::string_view kProgressPath = "practice/progress";
inline constexpr std::string_view kNotePath = "practice/placenote";
// The note when the place cannot be written (a full disk, a read-only or missing data folder).
inline constexpr std::string_view kCannotKeepNote = "Your place cannot be saved on this device.";
inline std::string heardPath(int lesson) { return "practice/heard" + std::to_string(lesson); }
// The sentence texts of the conversation, one symbol per frame, whose arrival says which
// sentence is shown.
inline std::string sentenceTextSymbol(int sentence) {
    return std::string(conversation::names::kConversation) + "/" + std::string(kSentenceText) + "#" +
           std::to_string(sentence);
}
inline constexpr std::string_view kVolumeSliderPath = "volumc/sc";
// The controls whose taps change what the place keeps.
inline constexpr std::array<std::string_view, 6> kSettingControls = {
    course::root::kTextToggle,  course::root::kOrangeSwatch,       course::root::kBlueSwatch,
    course::root::kWhiteSwatch, course::root::kDelayNextSetting,   course::root::kDelayPreviousSetting};

// The quiz's answer fields, one symbol for all twenty ("input_txt1" to "input_txt20"), inside
// the question clip, which every tap inside the quiz reaches on its way out.
inline constexpr std::string_view kAnswerFieldSymbol = "quiz_answer";

// Keys, by the names the hosts give them (lower case, as the window spells them).
namespace keys {
inline constexpr std::string_view kPlayPause = "space";
inline constexpr std::array<std::string_view, 2> kNext = {"right", "down"};
inline constexpr std::array<std::string_view, 2> kPrevious = {"left", "up"};
inline constexpr std::string_view kClose = "escape";
// The digit keys 1 to 9 and 0 choose lessons 1 to 10, from the row above the letters or the
// keypad.
inline constexpr std::array<std::string_view, 10> kDigits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
inline constexpr std::string_view kKeypadPrefix = "keypad ";
}  // namespace keys

// A panel over the main screen as the keys see it: where it stands when closed, where it
// stands open, and the exit control that closes it from there. The grammar board answers
// Escape itself, through the whole of its long opening, before its exit takes taps.
struct Panel {
    std::string_view path;
    std::string_view exit;  // path of its exit control
    int rest;
    int open;
    bool answersEscape = false;
};
inline constexpr std::array<Panel, 4> kPanels = {{
    {app::names::kAboutPanel, "aboutt/exitt3", app::names::kAboutRest, app::names::kAboutOpen},
    {quiz::names::kPanel, quiz::names::kExitPath, quiz::names::kPanelRest, quiz::names::kPanelOpen},
    {recorder::names::kPanel, "Recordd/exitt2", recorder::names::kRestFrame, recorder::names::kOpenFrame},
    {grammar::names::kBoard, "grammar/grammer/exitholder/exitg", grammar::names::kBoardRest,
     grammar::names::kBoardOpen, true},
}};
// The vocabulary panel rests and stands open on one frame per section.
inline constexpr std::string_view kVocabulary = vocabulary::names::kPanel;
inline constexpr std::string_view kVocabularyExit = vocabulary::names::kExit;

}  // namespace practice::names
