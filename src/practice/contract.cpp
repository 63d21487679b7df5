// What the practice tools need of the content: their holder on the main screen, and the
// controls the keys tap where the keys expect them.
#include "practice/install.h"
#include "practice/names.h"
#include "practice/profile.h"

namespace practice {

content::Contract practiceContract(const content::Package&) {
    content::Contract c("practice");
    const int main = course::kMainScreenFrame;
    c.child(names::kHolder).onFrames(main, main);
    c.symbol(names::kHolder, names::kHolder);
    for (const names::Panel& panel : names::kPanels) c.child(panel.exit);
    c.child(names::kVocabularyExit);
    c.child(std::string(names::kHolder) + "/" + std::string(names::kRepeat));
    c.symbol(names::kRepeatPausePath, names::kSettingSymbols[0]).frames(names::kRepeatPausePath, names::kSettingOn);
    c.symbol(names::kLoopPath, names::kSettingSymbols[1]).frames(names::kLoopPath, names::kSettingOn);
    c.symbol(names::kSayItPath, names::kSayItSymbol).frames(names::kSayItPath, names::kSayItRecording);
    c.child(names::kSayItMessagePath);
    c.table(names::pronunciations::kTable, {{names::pronunciations::kWord, content::CellType::Label},
                                            {names::pronunciations::kPhones, content::CellType::Label}});
    c.symbol(names::kWaitPath, names::kWaitSymbol).frames(names::kWaitPath, names::kWaitEnd);
    c.frames(conversation::names::kDelaySelector, names::kSelectorOff);
    c.child(names::kSentenceTextPath);
    for (int question = 1; question <= practice::kQuizQuestions; ++question)
        if (quiz::names::isQuestion(question))
            c.symbol(quiz::names::inQuestions(quiz::names::answerField(question)), names::kAnswerFieldSymbol);
    return c;
}

}  // namespace practice
