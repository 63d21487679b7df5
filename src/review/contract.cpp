// What review needs of the content: its holder on the main screen with the opener, the card
// and its parts, the waits it times its steps by, and the texts it shows of the sentences and
// the quiz's questions.
#include "conversation/names.h"
#include "quiz/names.h"
#include "review/install.h"
#include "review/names.h"

namespace review {

content::Contract reviewContract(const content::Package&) {
    content::Contract c("review");
    const int main = behaviour::kMainScreenFrame;
    c.child(names::kHolder).onFrames(main, main);
    c.symbol(names::kHolder, names::kHolder);
    c.child(names::kOpenerLabelPath);
    c.symbol(names::kCardPath, names::kCardSymbol).frames(names::kCardPath, names::kCardShown);
    for (const std::string_view part : {names::kTitlePath, names::kPromptPath, names::kHintPath, names::kKnewItPath,
                                        names::kAgainPath, names::kDonePath})
        c.child(part);
    c.symbol(names::kTrackWaitPath, names::kTrackWaitSymbol).frames(names::kTrackWaitPath, names::kWaitEnd);
    c.symbol(names::kNextWaitPath, names::kNextWaitSymbol).frames(names::kNextWaitPath, names::kWaitEnd);
    namespace s = conversation::names::sentences;
    c.table(s::kTable, {{s::kSentence, content::CellType::Integer}, {s::kText, content::CellType::Text}});
    namespace q = quiz::names::table;
    c.table(q::kTable, {{q::kQuestion, content::CellType::Integer}, {names::kQuizBlanked, content::CellType::Text}});
    return c;
}

}  // namespace review
