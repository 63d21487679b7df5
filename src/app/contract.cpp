// What the application shell needs of the content: the root's controls from the frame that
// wires each, the lifecycle clips, the about panel, the volume slider, the lesson movie and
// the two addresses.
#include <algorithm>
#include <map>

#include "app/install.h"
#include "app/names.h"

namespace app {

content::Contract shellContract(const content::Package& package) {
    using behaviour::kMainScreenFrame;
    content::Contract c("application shell");
    c.symbol("", package.rootSymbol).frames("", kMainScreenFrame);

    // Each root control stands there from the first frame whose action addresses it.
    std::map<std::string_view, int> firstAddressed;
    auto addressed = [&firstAddressed](int frame, std::string_view control) {
        auto [at, fresh] = firstAddressed.emplace(control, frame);
        if (!fresh) at->second = std::min(at->second, frame);
    };
    const int startUp = names::kStartUpClicks.frame;
    addressed(startUp, names::kGrammarButton);
    addressed(startUp, names::kPaletteButton);
    for (const std::string_view name : names::kHiddenAtStart) addressed(startUp, name);
    for (const std::string_view name : names::kSwatches) addressed(startUp, name);
    for (const std::string_view name : names::kStartUpClicks.clicks) addressed(startUp, name);
    for (const names::RootWiring& wiring : names::kIntroClicks)
        for (const std::string_view name : wiring.clicks) addressed(wiring.frame, name);
    for (const auto& [control, frame] : firstAddressed) c.child(control).onFrames(frame, kMainScreenFrame);

    const std::string background(names::kSoundBackground);
    for (const std::string_view sound : names::kBackgroundSounds) c.child(background + "/" + std::string(sound));

    const std::string about(names::kAboutPanel);
    c.child(about).onFrames(kMainScreenFrame, kMainScreenFrame);
    c.symbol(about, about).frames(about, names::kAboutFrames);
    c.child(about + "/" + std::string(names::kAboutExit)).onFrames(names::kAboutOpen, names::kAboutOpen);

    const std::string volume(names::kVolumeClip);
    const std::string slider(names::kVolumeSliderPath);
    c.child(volume).onFrames(kMainScreenFrame, kMainScreenFrame);
    c.symbol(volume, names::kVolumeSymbol);
    c.child(slider);
    c.kind(slider, stage::SymbolKind::Slider);

    c.child(names::kLessonMovie).onFrames(kMainScreenFrame, kMainScreenFrame);
    c.symbol(names::kLessonMovie, names::kLessonMovie);

    for (const names::Link& link : names::kLinks) c.setting(link.setting);
    return c;
}

}  // namespace app
