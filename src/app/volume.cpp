// The volume control: while the learner drags the thumb of its slider `sc`, the global output
// volume follows the slider's value, unscaled. Nothing applies the thumb's starting value.
#include <memory>

#include "app/install.h"
#include "stage/stage.h"

namespace course {

namespace {

// A sound transform: a volume factor (0 silence, 1 full) and a left-right balance.
struct SoundTransform {
    double volume = 1;
    double balance = 0;
};

struct VolumeState {
    SoundTransform voltransform;
};

}  // namespace

void installVolume(stage::ScriptBook& scripts, const Services& services) {
    auto state = std::make_shared<VolumeState>();
    platform::Platform& platform = services.platform;
    scripts.script("volume").frame(1, [state, &platform](stage::ClipRef self) {
        state->voltransform = SoundTransform{};
        self.child("sc").on(stage::EventType::ThumbDrag, "changevol", [state, &platform](const stage::Event& e) {
            state->voltransform.volume = e.current.sliderValue();
            platform.setVolume(state->voltransform.volume);
        });
    });
}

}  // namespace course
