// The panel's behaviour: its opener in the practice row, the rows filled from the lines so far
// whenever it opens or the conversation moves while it is open, the arrows, the scroll bar, the
// wheel and a drag of the list (a drag of the rows down brings earlier lines), and a tap on a row,
// which says that line from its cue and stops it short of its stop point, so that no pause
// begins and the conversation keeps waiting under the panel.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "stage/script_book.h"
#include "transcript/lines.h"

namespace transcript {

class TranscriptPanel : public std::enable_shared_from_this<TranscriptPanel> {
public:
    TranscriptPanel(behaviour::Notices& notices, Lines lines) : notices_(notices), lines_(std::move(lines)) {}

    void install(stage::ScriptBook& scripts, const behaviour::Services& services);

private:
    void fill(stage::Stage& stage);
    void wire(stage::ClipRef panel);
    void scroll(stage::Stage& stage, int by);
    // A wheel's notches or a drag's rows, in parts of a line: whole lines scroll, the rest
    // waits for more; what runs past either end is dropped, so turning back moves at once.
    void scrollPart(stage::Stage& stage, double lines);
    // To where the scroll bar's thumb was dragged: 0 the first line at the top, 1 following.
    void scrollTo(stage::Stage& stage, double value);
    void say(stage::Stage& stage, int row);
    void look(stage::ClipRef watch);
    void stopSaying(stage::Stage& stage);

    behaviour::Notices& notices_;
    Lines lines_;
    int scrolled_ = 0;  // lines above the window that follows the conversation (0 or less)
    int first_ = 0;     // the listed line in the top row
    int saying_ = 0;    // the sentence a tap is saying, else 0
    double part_ = 0;   // a wheel's or drag's part of a line not yet scrolled
};

}  // namespace transcript
