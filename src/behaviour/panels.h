// The panels that come out over the main screen (about, vocabulary, grammar, quiz, recorder):
// each subsystem makes its own here, and anyone may ask whether one is out; and the cards that
// share a place, which make way for each other. A panel rests
// closed on a frame of its own, comes out from a root control, stands open with an exit
// control that a hand marks, whose hover animation plays as the pointer comes and goes and
// whose tap sends the panel back; a panel over the conversation has it wait while it is out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/control_handlers.h"
#include "behaviour/notices.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace behaviour {

using StageWork = std::function<void(stage::Stage&)>;

// A panel as others see it: where it is on the stage and which of its frames are which.
struct PanelStand {
    std::string path;  // the panel's clip, from the root
    std::string exit;  // its exit control, from the root
    std::function<bool(int frame)> atRest;
    std::function<bool(int frame)> standsOpen;
    // The panel answers Escape by itself (the grammar board, through the whole of its opening).
    bool answersEscape = false;
};

// A card that stands in a place it shares with others over the main screen (review's and
// role-play's, over the lesson menu), leaving the conversation's controls in reach: as one
// opens, any other out in that place closes, so that neither covers the other.
struct SharedPlaceCard {
    std::string name;
    std::function<bool()> isOut;
    StageWork close;
};

class Panels {
public:
    void declare(PanelStand panel) { panels_.push_back(std::move(panel)); }
    void declareCard(SharedPlaceCard card) { cards_.push_back(std::move(card)); }
    // A panel is out (opening, open or closing): it lies over the main screen's controls, so a
    // key or another way of reaching one of them may not act there.
    bool anyOut(stage::Stage& stage) const;
    // The exit of the panel that stands open, unless that panel answers Escape by itself.
    std::optional<std::string> exitOfOpenPanel(stage::Stage& stage) const;
    // The card `name` is opening: every other card that is out closes first.
    void makeWayFor(stage::Stage& stage, std::string_view name) const;

private:
    std::vector<PanelStand> panels_;
    std::vector<SharedPlaceCard> cards_;
};

// The exit control's look and taps: the hand, the hover animation both ways, and `close`.
// Keyed by `id`, so an open frame visited again leaves the same three handlers.
void wireExit(stage::ClipRef exit, std::string_view id, StageWork close);

// The root control `opener` brings the panel out by `open`; over the conversation, the
// panel's notice follows, which the conversation answers by waiting.
enum class OverConversation { Waits, RunsOn };
void provideOpener(ControlHandlers& controls, const Notices& notices, std::string_view opener, StageWork open,
                   OverConversation conversation);

// A panel of one rest frame and one open frame, on the root as an instance of its own symbol.
struct SimplePanel {
    std::string_view name;      // instance and symbol
    std::string_view opener;    // the root control
    std::string_view exit;      // the exit control, a child of the panel on its open frame
    std::string_view handlers;  // the identity of the exit's handlers
    int rest = 1;
    int open = 1;
    StageWork opens;                       // what the opener's tap does to the panel
    StageWork closes;                      // what the exit's tap does
    std::function<void(stage::ClipRef)> whenOpen = {};  // more work on the open frame, after it stops
    OverConversation conversation = OverConversation::Waits;
};
void makePanel(stage::ScriptBook& scripts, ControlHandlers& controls, const Notices& notices, Panels& panels,
               const SimplePanel& panel);

}  // namespace behaviour
