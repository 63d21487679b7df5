// Every name the practice tools rely on in the content: their holder on the main screen, its
// controls (repeat, the two settings, Say it, continue), the wait to repeat, the messages Say
// it and Keep your place show, and the keys of a desktop keyboard they answer. Their behaviour
// and their contract both read them here, so the two cannot disagree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/names.h"
#include "behaviour/root_controls.h"
#include "behaviour/root_frames.h"
#include "conversation/names.h"
#include "lessons/names.h"
#include "quiz/names.h"

namespace practice::names {

// The holder of the practice controls: an instance on the root, on the main screen, of the
// symbol of the same name, whose first frame wires the keys and the controls.
inline constexpr std::string_view kHolder = "practice";
inline constexpr int kHolderFrame = 1;

// The sentence's text inside the conversation clip, where the word being spoken is marked.
inline constexpr std::string_view kSentenceText = conversation::names::kSentenceText;
inline constexpr std::string_view kSentenceTextPath = conversation::names::kSentenceTextPath;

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

// The ring lit around the play control while the narration plays, over it in the dock and
// letting its taps pass: frame 1 out, frames 2 and 3 lit; frame 3 looks at the tracks again.
inline constexpr std::string_view kPlayLightPath = "practice/playlight";
inline constexpr std::string_view kPlayLightSymbol = "practice_playlight";
inline constexpr int kPlayLightOff = 1;
inline constexpr int kPlayLightOn = 2;
inline constexpr int kPlayLightLook = 3;

// The study tips card, the shell's, whose frame N holds lesson N's tip.
inline constexpr std::string_view kStudyTips = app::names::kLessonMovie;
inline constexpr int kStudyTipFrames = lessons::names::kLessonCount;

// The delay selector's frame that carries no setting (Off): the practice settings put it
// there, since they decide themselves when the conversation moves on.
inline constexpr int kSelectorOff = 5;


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

// Slowly: the control says the shown sentence again at about 0.7 of its pace (frame 1 idle,
// frame 2 while it is said, when a tap stops it). The slow sentences are the narration of the
// clip `slowvoice` in the holder, an instance of `slow_sentences` resting silent on frame 1:
// sentence N's slow segment "sN" begins on the label of that name and ends on the frame before
// the next label (course/generated/segments-slow.tsv); narrate keeps its word times in the
// folder of that clip's name.
inline constexpr std::string_view kSlowly = "slowly";
inline constexpr std::string_view kSlowlyPath = "practice/slowly";
inline constexpr std::string_view kSlowlySymbol = "practice_slowly";
inline constexpr int kSlowlyIdle = 1;
inline constexpr int kSlowlySaying = 2;
inline constexpr std::string_view kSlowVoice = "slowvoice";
inline constexpr std::string_view kSlowVoicePath = "practice/slowvoice";
inline constexpr std::string_view kSlowVoiceSymbol = "slow_sentences";
inline constexpr int kSlowVoiceRest = 1;
inline std::string slowLabel(int sentence) { return "s" + std::to_string(sentence); }
// The slow voice stops this long after its last word ends, the breath a sentence ends on.
inline constexpr double kSlowTailSeconds = 0.25;

// Role-play, held by the clip `roleplay` on the main screen: its opener, right of review's, and
// its card, at rest on frame 1 (drawing nothing), the chooser of a part on frame 2 and the run
// on frame 3. The card's buttons come with its frame.
inline constexpr std::string_view kRolePlay = "roleplay";
inline constexpr std::string_view kRolePlayOpenerPath = "roleplay/roleplayopen";
inline constexpr std::string_view kRolePlayCardPath = "roleplay/roleplaycard";
inline constexpr std::string_view kRolePlayCardSymbol = "roleplay_card";
inline constexpr int kRolePlayCardRest = 1;
inline constexpr int kRolePlayChooser = 2;
inline constexpr int kRolePlayRun = 3;
inline constexpr std::string_view kRolePlayTitlePath = "roleplay/roleplaycard/cardtitle";
inline constexpr std::string_view kRolePlayStatusPath = "roleplay/roleplaycard/cardstatus";
inline constexpr std::string_view kRolePlayAgainPath = "roleplay/roleplaycard/sayagain";
inline constexpr std::string_view kRolePlayStopPath = "roleplay/roleplaycard/stoproleplay";
// The chooser's parts, one a speaker of the lesson (a lesson has at most this many).
inline constexpr int kRolePlayParts = 4;
inline std::string rolePlayPartPath(int part) { return "roleplay/roleplaycard/part" + std::to_string(part); }
inline std::string rolePlayPartLabelPath(int part) { return rolePlayPartPath(part) + "/label"; }
// The wait role-play times its steps by: at rest on frame 1; a wait of N ticks plays from
// kWaitEnd - N and ends on kWaitEnd.
inline constexpr std::string_view kRolePlayWaitPath = "roleplay/roleplaywait";
inline constexpr std::string_view kRolePlayWaitSymbol = "roleplay_wait";
// The pause selector's toggle, and one of its arrows, which stand over the opener while shown.
inline constexpr std::string_view kPauseSelectorToggle = behaviour::root::kDelayToggle;
inline constexpr std::string_view kPauseSelectorArrow = behaviour::root::kDelayNextSetting;
// The speaker's name as the speaker picture shows it: this prefix and the speaker's label,
// blanks left out.
inline constexpr std::string_view kSpeakerNamePrefix = "person_name_";

namespace role {
inline constexpr std::string_view kChoose = "Role-play: choose your part";
inline constexpr std::string_view kYourLine = "Your line: tap Say it, say it, then tap Stop.";
inline constexpr std::string_view kListening = "Listen to the others...";
inline constexpr std::string_view kPlayingBack = "The whole conversation, with your voice.";
inline constexpr std::string_view kDone = "Well done! Say your lines again?";
}  // namespace role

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
// The note when the kept place could not be read: the file is set aside, nothing is lost.
inline constexpr std::string_view kUnreadablePlaceNote =
    "Your saved place could not be read; it was set aside and the course starts afresh.";
inline std::string heardPath(int lesson) { return "practice/heard" + std::to_string(lesson); }
// The volume's slider, which the kept place sets as the learner's own drag does.
inline constexpr std::string_view kVolumeSliderPath = app::names::kVolumeSliderPath;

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

}  // namespace practice::names
