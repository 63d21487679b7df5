// What each lesson's end needs of the content: the card on the main screen with its timed
// frames, its texts, buttons, setting and watch, and the tables it reads each lesson from.
#include "conversation/names.h"
#include "lesson_end/install.h"
#include "lesson_end/names.h"

namespace lesson_end {

content::Contract lessonEndContract(const content::Package&) {
    content::Contract c("lesson end");
    const int main = behaviour::kMainScreenFrame;
    c.child(names::kCard).onFrames(main, main);
    c.symbol(names::kCard, names::kCard).frames(names::kCard, names::kTimedLast);
    c.child(names::kFacePath).onFrames(names::kRestFrame, names::kTimedLast);
    for (const std::string_view path : {names::kTitlePath, names::kGoalPath, names::kWordsPath, names::kFiguresPath,
                                        names::kAgainPath, names::kNothingToPractisePath})
        c.child(path);
    for (const std::string_view path : {names::kPractisePath, names::kNextLessonPath})
        c.child(path).onFrames(names::kRestFrame, names::kTimedLast);
    c.child(names::kStopSettingPath).onFrames(names::kRestFrame, names::kTimedLast);
    c.symbol(names::kStopSettingPath, names::kStopSettingSymbol).frames(names::kStopSettingPath, names::kSettingOn);
    c.child(names::kWatchPath).onFrames(names::kRestFrame, names::kTimedLast);
    c.symbol(names::kWatchPath, names::kWatchSymbol).frames(names::kWatchPath, names::kWatchFrames);
    c.table(names::vocabulary::kTable, {{names::vocabulary::kLesson, content::CellType::Integer},
                                        {names::vocabulary::kWord, content::CellType::Text}});
    return c;
}

}  // namespace lesson_end
