// The page clips: a title page with its start control, then one frame per page. Each page
// wires the controls due on it and starts its own narration, so whatever moves the pages (a
// control or a turning narration clip) brings the narration to the page shown.
#include <algorithm>

#include "grammar/install.h"

namespace grammar {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;
using names::NarrationClip;
using names::Topic;

// Every wiring of a control registers the same step under the same identity, so a control
// wired on several pages still moves one page a click.
void wireStep(ClipRef pages, std::string_view control, const Topic& data, bool forward) {
    pages.child(control).on(EventType::Click, "page.step", [&data, forward](const Event& e) {
        ClipRef clip = e.current.stage().at(names::pagesPath(data));
        forward ? clip.nextFrame() : clip.prevFrame();
    });
}

// The page's narration: its clip from frame 2 on the clip's first page, else from the page's
// label. At a seam between two clips of one topic the neighbour across it falls silent.
void narratePage(stage::Stage& stage, const Topic& data, int page) {
    const NarrationClip* clip = narrationOf(data.topic, page);
    if (!clip) return;
    const int n = page - clip->firstPage + 1;
    ClipRef narration = stage.at(names::narrationPath(*clip));
    n == 1 ? narration.playFrom(names::kNarrationStart) : narration.playFrom(names::pageLabel(*clip, n));
    const NarrationClip* neighbour = nullptr;
    if (n == 1) neighbour = narrationOf(data.topic, page - 1);
    if (page == clip->lastPage) neighbour = narrationOf(data.topic, page + 1);
    if (neighbour) stage.at(names::narrationPath(*neighbour)).stopAt(names::kNarrationRest);
}

// The next control looks spent on the last page and as it was authored on every other page.
void showNextStep(ClipRef pages, const Topic& data, int page) {
    if (const auto next = pages.findChild(names::kNext))
        next->setColor(page == data.pageCount ? names::kSpentStepLook : stage::ColorTransform{});
}

bool wiresOn(std::span<const int> frames, int frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

}  // namespace

void installPages(stage::ScriptBook& scripts) {
    for (const Topic& data : names::kTopics) {
        stage::FrameActions& pages = scripts.script(data.pages);
        pages.frame(names::kTitlePage, [&data](ClipRef self) {
            self.stop();
            wireStep(self, names::kStart, data, true);
        });
        for (int page = 1; page <= data.pageCount; ++page) {
            const int frame = page + 1;
            const bool next = wiresOn(data.nextWiredOn, frame);
            const bool previous = wiresOn(data.previousWiredOn, frame);
            pages.frame(frame, [&data, page, next, previous](ClipRef self) {
                if (next) wireStep(self, names::kNext, data, true);
                if (previous) wireStep(self, names::kPrevious, data, false);
                showNextStep(self, data, page);
                narratePage(self.stage(), data, page);
            });
        }
    }
}

}  // namespace grammar
