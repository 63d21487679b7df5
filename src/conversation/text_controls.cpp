// Showing and hiding the conversation text, and its colour palette of three swatches.
#include "conversation/install.h"

namespace conversation {

namespace {

struct Swatch {
    const char* control;
    double red, green, blue;
};

// Multipliers on the authored white text; alpha 1, offsets 0. Blue keeps the authored
// white's blue and dims red and green, so the text turns a clear, readable blue.
constexpr Swatch kSwatches[] = {
    {"orangecolor", 0.996, 0.478, 0.082},
    {"bluecolor", 0.4, 0.65, 1},
    {"witecolor", 10, 10, 10},
};

}  // namespace

void installTextDisplay(const course::Services& services) {
    using stage::Event;
    using stage::EventType;
    course::ControlHandlers& controls = services.controls;

    controls.provide("s1a", EventType::Click, [](const Event& e) {
        stage::ClipRef text = e.current.stage().at("txtcon");
        text.setVisible(!text.visible());
    });
    controls.provide("color", EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        const bool show = !stage.at("orangecolor").visible();
        for (const char* swatch : {"orangecolor", "witecolor", "bluecolor"}) stage.at(swatch).setVisible(show);
    });
    for (const Swatch& swatch : kSwatches)
        controls.provide(swatch.control, EventType::Click, [swatch](const Event& e) {
            stage::ColorTransform color;
            color.rm = swatch.red;
            color.gm = swatch.green;
            color.bm = swatch.blue;
            e.current.stage().at("txtcon").setColor(color);
        });
}

}  // namespace conversation
