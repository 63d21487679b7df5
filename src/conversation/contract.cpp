// What the conversation player needs of the content: the conversation clip with its lesson
// labels, the speaker, title and heading clips with their labels, both narration tracks with
// every cue, the delay selector and timer, and the narration table.
#include "conversation/install.h"
#include "conversation/sentence_script.h"

namespace conversation {

namespace {

constexpr int kMainScreen = 201;

}  // namespace

content::Contract conversationContract() {
    content::Contract c("conversation");
    for (const char* clip : {"txtcon", "persons", "lessontitel", "conver1", "mysound", "mysound2"})
        c.child(clip).onFrames(kMainScreen, kMainScreen);
    c.symbol("txtcon", "txtcon").frames("txtcon", kSentenceCount);
    c.symbol("lessontitel", "lessontitel").frames("lessontitel", 10);
    c.symbol("mysound", "mysound").symbol("mysound2", "mysound2");

    for (const LessonRange& lesson : lessonRanges()) {
        const std::string label = "l" + std::to_string(lesson.lesson);
        c.labelOn("txtcon", label, lesson.first);
        c.labelOn("lessontitel", label, lesson.lesson);
        c.label("conver1", label);
    }
    for (const SentenceRow& row : sentenceScript()) {
        c.label("persons", row.speaker);
        c.label(row.track, row.cue);
    }

    c.symbol("timerr", "timerr");
    c.symbol("timerr/delaytime", "delaytime").frames("timerr/delaytime", 385);
    for (const char* setting : {"t1", "t2", "t3", "t4"}) c.label("timerr/delaytime", setting);

    c.table("narration", {"track", "sentence", "cue", "cueframe", "stopframe"});
    return c;
}

}  // namespace conversation
