// The volume control: while the learner drags the thumb of its slider `sc`, the global output
// volume follows the slider's value, unscaled, and each step is a setting the place keeps.
// Nothing applies the thumb's starting value.
#include "app/install.h"
#include "app/names.h"
#include "stage/stage.h"

namespace app {

void installVolume(stage::ScriptBook& scripts, const behaviour::Services& services) {
    platform::Platform& platform = services.platform;
    const behaviour::Notices& notices = services.notices;
    scripts.script(names::kVolumeSymbol).frame(1, [&platform, &notices](stage::ClipRef self) {
        self.child(names::kVolumeSlider)
            .on(stage::EventType::ThumbDrag, "changevol", [&platform, &notices](const stage::Event& e) {
                // The volume factor of the sound transform: 0 silence, 1 full.
                platform.setVolume(e.current.sliderValue());
                notices.settingChanged.raise(e.current.stage());
            });
    });
}

}  // namespace app
