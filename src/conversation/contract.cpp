// What the conversation player needs of the content: the conversation clip with its lesson
// labels, the speaker, title and heading clips with their labels, both narration tracks with
// every cue, the delay selector with its settings and the timer, and both tables.
#include "behaviour/root_frames.h"
#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

content::Contract conversationContract(const content::Package& package) {
    using content::CellType;
    namespace sentences = names::sentences;
    namespace narration = names::narration;

    content::Contract c("conversation");
    for (const std::string_view clip : {names::kConversation, names::kSpeaker, names::kTitle, names::kHeading,
                                        names::kFirstHalfTrack, names::kSecondHalfTrack})
        c.child(clip).onFrames(course::kMainScreenFrame, course::kMainScreenFrame);
    c.symbol(names::kConversation, names::kConversation).frames(names::kConversation, kSentenceCount);
    c.symbol(names::kTitle, names::kTitle).frames(names::kTitle, names::kTitleFrames);
    for (const std::string_view track : names::kTracks) c.symbol(track, track);

    c.table(sentences::kTable, {{sentences::kSentence, CellType::Integer},
                                      {sentences::kLesson, CellType::Integer},
                                      {sentences::kSpeaker, CellType::Label},
                                      {sentences::kText, CellType::Text}});
    c.table(narration::kTable, {{narration::kTrack, CellType::Label},
                                      {narration::kSentence, CellType::Integer},
                                      {narration::kCue, CellType::Label},
                                      {narration::kCueFrame, CellType::Integer},
                                      {narration::kStopFrame, CellType::Integer}});

    std::vector<content::Problem> found;
    const SentenceScript script = SentenceScript::fromPackage(package, &found);
    c.problems(std::move(found));
    for (const LessonRange& lesson : script.lessons()) {
        const std::string label = names::lessonLabel(lesson.lesson);
        c.labelOn(names::kConversation, label, lesson.first);
        c.labelOn(names::kTitle, label, lesson.lesson);
        c.label(names::kHeading, label);
    }
    for (const SentenceRow& row : script.rows()) {
        c.label(names::kSpeaker, row.speaker);
        c.label(row.track, row.cue);
    }

    c.symbol(names::kDelaySelector, names::kDelaySelector);
    c.symbol(names::kDelayTimer, names::kDelayTimerName).frames(names::kDelayTimer, names::kDelayTimerFrames);
    // The selector's current label is the setting; the timer starts a pause at the same label.
    for (const std::string_view setting : names::kDelaySettings) {
        c.label(names::kDelaySelector, setting);
        c.label(names::kDelayTimer, setting);
    }
    return c;
}

}  // namespace conversation
