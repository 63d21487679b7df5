// The six topic cards: at rest, opening their stage, open with their close control, and
// closing their stage; and the close rule, which closes a card and every open card above it.
#include "grammar/install.h"

namespace grammar {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;
using names::Card;

// Card `index` (from 0) closes, and so does every card before it that stands open; a card
// still in its entrance, opening or closing is left to finish.
void closeFrom(stage::Stage& stage, std::size_t index) {
    stage.at(names::cardPath(names::kCards[index])).playFrom(names::kCardClosingLabel);
    for (std::size_t card = index; card-- > 0;) {
        ClipRef other = stage.at(names::cardPath(names::kCards[card]));
        if (other.currentLabel() == names::kCardOpenLabel) other.playFrom(names::kCardClosingLabel);
    }
}

void wireCloseControl(ClipRef card, std::size_t index) {
    const Card& data = names::kCards[index];
    ClipRef close = card.child(data.closeControl);
    close.on(EventType::Click, "close", [index](const Event& e) { closeFrom(e.current.stage(), index); });
    close.on(EventType::PointerEnter, "close.hover", [&data](const Event& e) {
        e.current.stage().at(names::hoverPath(data)).playFrom(data.enterLabel);
    });
    close.on(EventType::PointerLeave, "close.hover", [&data](const Event& e) {
        e.current.stage().at(names::hoverPath(data)).playFrom(data.leaveLabel);
    });
}

ClipRef stageOf(ClipRef card, const Card& data) { return card.stage().at(names::stagePath(topic(data.topic))); }

}  // namespace

void installCards(stage::ScriptBook& scripts) {
    for (std::size_t index = 0; index < names::kCards.size(); ++index) {
        const Card& data = names::kCards[index];
        stage::FrameActions& card = scripts.script(data.symbol);
        card.frame(names::kCardRest, [](ClipRef self) { self.stop(); });
        card.frame(names::kCardOpening,
                   [&data](ClipRef self) { stageOf(self, data).playFrom(names::kStageOpenLabel); });
        card.frame(names::kCardOpen, [index](ClipRef self) {
            wireCloseControl(self, index);
            self.stop();
        });
        card.frame(names::kCardGuard, [](ClipRef self) { self.stopAt(names::kCardOpenLabel); });
        card.frame(names::kCardClosing,
                   [&data](ClipRef self) { stageOf(self, data).playFrom(names::kStageCloseLabel); });
        card.frame(data.returnFrame, [](ClipRef self) { self.stopAt(names::kCardRestLabel); });
    }
}

}  // namespace grammar
