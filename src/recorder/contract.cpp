// What the recorder needs of the content: the panel on the main screen with its open and
// closing frames, its controls, looks and messages on the open frame, each look and message
// of the symbol that carries its actions, and the root button that opens it.
#include "behaviour/root_frames.h"
#include "recorder/install.h"
#include "recorder/names.h"

namespace recorder {

namespace {

std::string inPanel(std::string_view child) { return std::string(names::kPanel) + "/" + std::string(child); }

}  // namespace

content::Contract recorderContract(const content::Package&) {
    content::Contract c("recorder");
    c.child(names::kPanel).onFrames(behaviour::kMainScreenFrame, behaviour::kMainScreenFrame);
    c.symbol(names::kPanel, names::kPanel).frames(names::kPanel, names::kClosingFrame);
    c.child(names::kOpener).onFrames(behaviour::kMainScreenFrame, behaviour::kMainScreenFrame);

    for (const std::string_view control : {names::kRecordToggle, names::kPlayToggle, names::kExit,
                                           names::kNoMicrophoneNote, names::kSentence})
        c.child(inPanel(control)).onFrames(names::kOpenFrame, names::kOpenFrame);
    c.symbol(inPanel(names::kExit), names::kExitSymbol);
    c.symbol(inPanel(names::kSentence), names::kSentenceSymbol);
    for (const std::string_view look : {names::kRecordLook, names::kPlayLook}) {
        c.child(inPanel(look)).onFrames(names::kOpenFrame, names::kOpenFrame);
        c.symbol(inPanel(look), look).frames(inPanel(look), names::kLookFrames);
    }
    for (const std::string_view message : {names::kRecordMessage, names::kPlayMessage}) {
        c.child(inPanel(message)).onFrames(names::kOpenFrame, names::kOpenFrame);
        c.symbol(inPanel(message), message).frames(inPanel(message), names::kMessageFrames);
    }
    return c;
}

}  // namespace recorder
