// What the lesson menu needs of the content: the menu on the main screen with its ten items
// on its first frame, each with its hover animation, the mark of the current lesson over them
// with a frame per lesson, and the clips a choice commands: the conversation with the lesson
// labels, the delay timer, both tracks and the vocabulary panel with its section labels.
#include "behaviour/root_frames.h"
#include "conversation/names.h"
#include "lessons/install.h"
#include "lessons/names.h"
#include "vocabulary/names.h"

namespace lessons {

content::Contract lessonsContract(const content::Package&) {
    namespace talk = conversation::names;
    namespace panel = vocabulary::names;
    using behaviour::kMainScreenFrame;
    content::Contract c("lesson menu");
    c.child(names::kMenu).onFrames(kMainScreenFrame, kMainScreenFrame);
    c.symbol(names::kMenu, names::kMenu);
    for (const std::string_view clip : {talk::kConversation, talk::kFirstHalfTrack, talk::kSecondHalfTrack,
                                        panel::kPanel, talk::kDelaySelector})
        c.child(clip).onFrames(kMainScreenFrame, kMainScreenFrame);
    c.child(talk::kDelayTimer);
    c.child(names::kMarkPath).onFrames(names::kMenuFrame, names::kMenuFrame);
    c.symbol(names::kMarkPath, names::kMarkSymbol).frames(names::kMarkPath, names::kLessonCount);
    for (int lesson = 1; lesson <= names::kLessonCount; ++lesson) {
        const std::string item = names::itemPath(lesson);
        c.child(item).onFrames(names::kMenuFrame, names::kMenuFrame);
        c.symbol(item, names::itemName(lesson)).frames(item, names::kItemFrames);
        c.label(talk::kConversation, talk::lessonLabel(lesson));
        c.label(panel::kPanel, panel::sectionLabel(lesson));
    }
    return c;
}

}  // namespace lessons
