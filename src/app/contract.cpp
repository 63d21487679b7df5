// What the application shell needs of the content: the root's controls from the frame that
// wires each, the about panel, the volume slider, the lifecycle clips and the two addresses.
#include "app/install.h"

namespace course {

namespace {

constexpr int kMainScreen = 201;

struct WiredFrom {
    int frame;
    std::initializer_list<const char*> controls;
};

// Every control exists on the root from the frame whose action first addresses it.
const WiredFrom kRootControls[] = {
    {1, {"movieClip_5", "movieClip_6", "timerr", "a1", "facebook", "about", "playb", "stopb", "puseb", "nextb",
         "prevb", "clock", "pervl", "nextl", "exitb", "orangecolor", "bluecolor", "witecolor", "color"}},
    {2, {"quizee"}},
    {10, {"s1a"}},
    {35, {"vocabulary"}},
    {41, {"record"}},
    {kMainScreen, {"website"}},
};

}  // namespace

content::Contract shellContract(const std::string& rootSymbol) {
    content::Contract c("application shell");
    c.symbol("", rootSymbol).frames("", kMainScreen);
    for (const WiredFrom& wired : kRootControls)
        for (const char* control : wired.controls) c.child(control).onFrames(wired.frame, kMainScreen);

    c.child("soundbackground/soundown");
    c.child("soundbackground/soundup");

    c.child("aboutt").onFrames(kMainScreen, kMainScreen);
    c.symbol("aboutt", "aboutt").frames("aboutt", 18);
    c.child("aboutt/exitt3").onFrames(17, 17);

    c.child("volumc").onFrames(kMainScreen, kMainScreen);
    c.symbol("volumc", "volume");
    c.child("volumc/sc");
    c.kind("volumc/sc", stage::SymbolKind::Slider);

    c.child("lessonmovie").onFrames(kMainScreen, kMainScreen);
    c.symbol("lessonmovie", "lessonmovie");

    c.setting("website").setting("facebook");
    return c;
}

}  // namespace course
