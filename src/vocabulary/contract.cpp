// What the vocabulary panel needs of the content: `voc` on the main screen with its 278
// frames and its ten section labels on their rest frames, the exit control on every open
// frame with its hover animation, and the root's button that opens the panel.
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
    }
    c.symbol(names::kExit, names::kExitName).frames(names::kExit, names::kExitFrames);
    return c;
}

}  // namespace vocabulary
