// The topic board: at rest it shows nothing; its first frame wires a click on each card to
// the open rule, and it stops when its opening is over.
#include "grammar/install.h"

namespace grammar {

namespace {

using stage::ClipRef;

// A click that reaches card `index` (from 0) plays it and every card after it, in order.
// Each then does what its own timeline gives: a resting card opens, an open card stays open
// through its guard frame, and a card already in an animation carries on with it.
void openFrom(stage::Stage& stage, std::size_t index) {
    for (std::size_t card = index; card < names::kCards.size(); ++card)
        stage.at(names::cardPath(names::kCards[card])).play();
}

// Cards are wired in order, so a card missing from the frame leaves it and every later card
// unwired.
void wireCards(ClipRef board) {
    for (std::size_t index = 0; index < names::kCards.size(); ++index)
        board.child(names::kCards[index].instance)
            .on(stage::EventType::Click, "card.open",
                [index](const stage::Event& e) { openFrom(e.current.stage(), index); });
}

}  // namespace

void installBoard(stage::ScriptBook& scripts) {
    stage::FrameActions& board = scripts.script(names::kBoardName);
    board.frame(names::kBoardRest, [](ClipRef self) { self.stop(); });
    board.frame(names::kBoardFirst, wireCards);
    board.frame(names::kBoardOpen, [](ClipRef self) { self.stop(); });
}

}  // namespace grammar
