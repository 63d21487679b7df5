// What the conversation player needs of the content: the conversation clip with its lesson
// labels, the speaker, title and heading clips with their labels, both narration tracks with
// every cue, the delay selector with its settings and the timer, and both tables.
#include "behaviour/root_frames.h"
#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

namespace {

// The lessons table holds a row for each lesson of the sentences, in order, each with a title
// and a heading: the title clip shows row L - 1 on frame L, so a missing row is a blank title.
std::vector<content::Problem> lessonRowProblems(const content::Package& package, std::size_t lessonCount) {
    namespace lessons = names::lessons;
    std::vector<content::Problem> problems;
    const content::Table* table = package.table(lessons::kTable);
    if (!table) return problems;  // the table need names it
    const content::TableReader cells(*table);  // a cell of the wrong type: the table need names it
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto lesson = cells.integer(row, lessons::kLesson);
        if (lesson && *lesson != static_cast<int>(row) + 1)
            problems.push_back({cells.where(row), "lesson " + std::to_string(*lesson) + " where lesson " +
                                                      std::to_string(row + 1) + " comes next"});
        for (const std::string_view column : {lessons::kTitle, lessons::kHeading}) {
            const auto text = cells.text(row, column);
            if (text && text->find_first_not_of(' ') == std::string::npos)
                problems.push_back({cells.where(row), std::string(column) + ": empty; every lesson shows one"});
        }
    }
    if (cells.rowCount() != lessonCount)
        problems.push_back({{table->origin.file, 0},
                            "has " + std::to_string(cells.rowCount()) + " rows but the sentences have " +
                                std::to_string(lessonCount) + " lessons: one row each, with its title and heading"});
    return problems;
}

}  // namespace

content::Contract conversationContract(const content::Package& package) {
    using content::CellType;
    namespace sentences = names::sentences;
    namespace narration = names::narration;

    content::Contract c("conversation");
    for (const std::string_view clip : {names::kConversation, names::kSpeaker, names::kTitle, names::kHeading,
                                        names::kFirstHalfTrack, names::kSecondHalfTrack})
        c.child(clip).onFrames(behaviour::kMainScreenFrame, behaviour::kMainScreenFrame);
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

    c.table(names::lessons::kTable, {{names::lessons::kLesson, CellType::Integer},
                                     {names::lessons::kTitle, CellType::Text},
                                     {names::lessons::kHeading, CellType::Text}});

    std::vector<content::Problem> found;
    const SentenceScript script = SentenceScript::fromPackage(package, &found);
    c.problems(std::move(found));
    c.problems(lessonRowProblems(package, script.lessons().size()));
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
