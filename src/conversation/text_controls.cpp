// The text controls: showing and hiding the conversation text, and its palette of three
// colour swatches.
#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

namespace {

struct Swatch {
    std::string_view control;
    double red, green, blue;
};

// Multipliers on the authored white text; alpha 1, offsets 0. Blue keeps the authored
// white's blue and dims red and green, so the text turns a clear, readable blue.
constexpr Swatch kSwatchColours[] = {
    {names::kOrangeSwatch, 0.996, 0.478, 0.082},
    {names::kBlueSwatch, 0.4, 0.65, 1},
    {names::kWhiteSwatch, 10, 10, 10},
};

}  // namespace

void installTextControls(const behaviour::Services& services) {
    using stage::Event;
    using stage::EventType;
    behaviour::ControlHandlers& controls = services.controls;
    const behaviour::Notices& notices = services.notices;

    controls.provide(names::kTextToggle, EventType::Click, [&notices](const Event& e) {
        stage::ClipRef text = e.current.stage().at(names::kConversation);
        text.setVisible(!text.visible());
        notices.settingChanged.raise(e.current.stage());
    });
    controls.provide(names::kPaletteToggle, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        const bool show = !stage.at(names::kOrangeSwatch).visible();
        for (const std::string_view swatch : names::kSwatches) stage.at(swatch).setVisible(show);
    });
    for (const Swatch& swatch : kSwatchColours)
        controls.provide(swatch.control, EventType::Click, [swatch, &notices](const Event& e) {
            stage::ColorTransform color;
            color.rm = swatch.red;
            color.gm = swatch.green;
            color.bm = swatch.blue;
            e.current.stage().at(names::kConversation).setColor(color);
            notices.settingChanged.raise(e.current.stage());
        });
}

}  // namespace conversation
