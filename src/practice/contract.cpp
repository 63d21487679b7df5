// What the practice tools need of the content: their holder on the main screen, the controls
// the keys tap where the keys expect them, the play light's frames and a study tip a lesson,
// and role-play's holder, opener, card and wait.
#include "practice/install.h"
#include "practice/names.h"
#include "practice/profile.h"
#include "speech/pronunciation.h"

namespace practice {

namespace {

// Each row as the recogniser will read it, so that a row it cannot take is named here rather
// than found when Say it is first used.
std::vector<content::Problem> pronunciationProblems(const content::Package& package) {
    namespace table = names::pronunciations;
    std::vector<content::Problem> problems;
    const content::Table* found = package.table(table::kTable);
    if (!found) return problems;
    const content::TableReader cells(*found);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto word = cells.label(row, table::kWord);
        const auto phones = cells.label(row, table::kPhones);
        if (!word || !phones) continue;  // the table's own check names the cell
        if (const std::string problem = speech::pronunciationProblem({*word, *phones}); !problem.empty())
            problems.push_back({cells.where(row), problem});
    }
    return problems;
}

}  // namespace

content::Contract practiceContract(const content::Package& package) {
    content::Contract c("practice");
    const int main = behaviour::kMainScreenFrame;
    c.child(names::kHolder).onFrames(main, main);
    c.symbol(names::kHolder, names::kHolder);
    c.child(std::string(names::kHolder) + "/" + std::string(names::kRepeat));
    c.symbol(names::kRepeatPausePath, names::kSettingSymbols[0]).frames(names::kRepeatPausePath, names::kSettingOn);
    c.symbol(names::kLoopPath, names::kSettingSymbols[1]).frames(names::kLoopPath, names::kSettingOn);
    c.symbol(names::kSayItPath, names::kSayItSymbol).frames(names::kSayItPath, names::kSayItRecording);
    c.child(names::kSayItMessagePath);
    c.symbol(names::kSlowlyPath, names::kSlowlySymbol).frames(names::kSlowlyPath, names::kSlowlySaying);
    c.symbol(names::kSlowVoicePath, names::kSlowVoiceSymbol);
    c.frames(names::kStudyTips, names::kStudyTipFrames);
    c.symbol(names::kPlayLightPath, names::kPlayLightSymbol).frames(names::kPlayLightPath, names::kPlayLightLook);
    c.table(names::pronunciations::kTable, {{names::pronunciations::kWord, content::CellType::Label},
                                            {names::pronunciations::kPhones, content::CellType::Label}});
    c.problems(pronunciationProblems(package));
    c.symbol(names::kWaitPath, names::kWaitSymbol).frames(names::kWaitPath, names::kWaitEnd);
    c.frames(conversation::names::kDelaySelector, names::kSelectorOff);
    c.child(names::kSentenceTextPath);
    c.child(names::kRolePlay).onFrames(main, main);
    c.symbol(names::kRolePlay, names::kRolePlay);
    c.child(names::kRolePlayOpenerPath);
    c.symbol(names::kRolePlayCardPath, names::kRolePlayCardSymbol)
        .frames(names::kRolePlayCardPath, names::kRolePlayRun);
    for (const std::string_view part : {names::kRolePlayTitlePath, names::kRolePlayStatusPath,
                                        names::kRolePlayAgainPath, names::kRolePlayStopPath})
        c.child(part);
    for (int part = 1; part <= names::kRolePlayParts; ++part) c.child(names::rolePlayPartLabelPath(part));
    c.symbol(names::kRolePlayWaitPath, names::kRolePlayWaitSymbol).frames(names::kRolePlayWaitPath, names::kWaitEnd);
    return c;
}

}  // namespace practice
