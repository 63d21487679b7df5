// What the vocabulary panel needs of the content: `voc` on the main screen with its 278
// frames and its ten section labels on their rest frames, each section standing open on its
// open frame with the exit control there, the exit's hover animation, and the root's button
// that opens the panel.
#include "behaviour/root_frames.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

content::Contract vocabularyContract(const content::Package&) {
    content::Contract c("vocabulary");
    c.child(names::kPanel).onFrames(behaviour::kMainScreenFrame, behaviour::kMainScreenFrame);
    c.symbol(names::kPanel, names::kPanel).frames(names::kPanel, names::kPanelFrames);
    c.child(names::kOpener).onFrames(behaviour::kMainScreenFrame, behaviour::kMainScreenFrame);
    for (std::size_t i = 0; i < names::kSections.size(); ++i) {
        const names::Section& section = names::kSections[i];
        c.labelOn(names::kPanel, names::sectionLabel(static_cast<int>(i) + 1), section.rest);
        c.child(names::kExit).onFrames(section.open, section.open);
        // The panel stops on the open frame: its opening must be over there, and the frame
        // after it, from which the exit's tap plays the closing, must show the same. A section
        // written to open on another frame would rest half-way through its animation.
        c.stillOn(names::kPanel, section.open, section.open + 1);
    }
    c.symbol(names::kExit, names::kExitName).frames(names::kExit, names::kExitFrames);
    return c;
}

}  // namespace vocabulary
