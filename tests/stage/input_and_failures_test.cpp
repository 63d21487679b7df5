// Taps and pointer movement on controls, handler wiring, hidden clips, commands aimed at
// missing targets, timeline sound, and a small panel driven as the course drives its panels.
#include <gtest/gtest.h>

#include "stage/fixture.h"

namespace stage::testing {
namespace {

// root holds `box` (a clip) which holds `button` (a push button); root also holds `other`.
struct Controls : ::testing::Test {
    // Declared first because the symbols below are references obtained from it, and members are
    // initialised in the order of their declaration.
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& box = f.symbol("box", 3);
    Symbol& button = f.symbol("button", 1, SymbolKind::Button);

    // The children are placed before the launch, so every test starts with `box` and its button
    // already on the stage, and paths such as "box/button" resolve.
    void SetUp() override {
        Fixture::child(root, "box", box);
        Fixture::child(box, "button", button);
        f.launch(root);
    }
    // Each note reads "path<target": the path is where the handler is wired, the target is the
    // control that was clicked. The path is captured by value because the handler runs after this
    // call has returned.
    void logClicks(const std::string& path) {
        f.at(path).on(EventType::Click, "log", [this, path](const Event& e) {
            f.note(path + "<" + std::string(e.target.name()));
        });
    }
};

TEST_F(Controls, AClickReachesTheInnermostControlThenEachContainerOutwards) {
    logClicks("box");
    logClicks("box/button");
    f.stage().root().on(EventType::Click, "log", [this](const Event&) { f.note("root"); });
    // The target stays `button` at every step outwards while the clip handling the event changes,
    // hence "box<button". The root's handler comes last, and click() returns true because a
    // control took the tap.
    EXPECT_TRUE(f.stage().click(f.at("box/button")));
    EXPECT_EQ(f.takeLog(), "box/button<button box<button root");
}

TEST_F(Controls, WiringTheSameHandlerAgainChangesNothing) {
    // A handler is known by its event and its id on a clip: three wirings under "log" leave one
    // handler, while the id "other" adds a second that runs after it.
    for (int i = 0; i < 3; ++i) logClicks("box/button");
    f.at("box/button").on(EventType::Click, "other", [this](const Event&) { f.note("other"); });
    f.stage().click(f.at("box/button"));
    EXPECT_EQ(f.takeLog(), "box/button<button other");
}

TEST_F(Controls, HiddenOrPassThroughControlsTakeNoTaps) {
    struct Case {
        const char* name;
        void (*arrange)(Fixture&);
        bool taken;
    };
    const Case cases[] = {
        {"shown", [](Fixture&) {}, true},
        {"itself hidden", [](Fixture& f) { f.at("box/button").hide(); }, false},
        {"container hidden", [](Fixture& f) { f.at("box").hide(); }, false},
        {"passes pointer input", [](Fixture& f) { f.at("box/button").setPassThrough(true); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One stage serves all cases, so whatever the case before hid or made pass-through has to
        // be undone first; otherwise a later case could refuse the tap for the wrong reason.
        f.at("box").show();
        f.at("box/button").show();
        f.at("box/button").setPassThrough(false);
        logClicks("box/button");
        k.arrange(f);
        // The arranging steps leave the handler wired, so an empty log means that the tap was
        // never delivered.
        EXPECT_EQ(f.stage().click(f.at("box/button")), k.taken);
        EXPECT_EQ(f.stage().pointerEnter(f.at("box/button")), k.taken);
        EXPECT_EQ(f.takeLog(), k.taken ? "box/button<button" : "");
    }
}

TEST(HiddenClip, KeepsPlayingAndRunningItsActions) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& box = f.symbol("box", 3);
    Fixture::child(root, "box", box);
    f.logEntry(box, 3);
    f.launch(root);
    f.at("box").hide();
    // Two ticks take the clip from frame 1 to frame 3, where its logged action sits; hiding stops
    // neither the advance nor the action.
    f.ticks(2);
    EXPECT_EQ(f.at("box").currentFrame(), 3);
    EXPECT_EQ(f.takeLog(), "box@3");
}

TEST_F(Controls, PushButtonsShowAHandCursorAndClipsDoNotUntilAsked) {
    EXPECT_TRUE(f.at("box/button").handCursor());
    EXPECT_FALSE(f.at("box").handCursor());
    f.at("box").setHandCursor(true);
    EXPECT_TRUE(f.at("box").handCursor());
}

TEST_F(Controls, PointerEnterAndLeaveGoToTheControlAlone) {
    f.at("box/button").on(EventType::PointerEnter, "in", [this](const Event&) { f.note("in"); });
    f.at("box/button").on(EventType::PointerLeave, "out", [this](const Event&) { f.note("out"); });
    // This handler is here to catch an enter event that travels outwards as a click does; "box"
    // must stay out of the log.
    f.at("box").on(EventType::PointerEnter, "box", [this](const Event&) { f.note("box"); });
    f.stage().pointerEnter(f.at("box/button"));
    f.stage().pointerLeave(f.at("box/button"));
    EXPECT_EQ(f.takeLog(), "in out");
}

TEST(MissingTargets, AbandonTheRestOfOneActionAndKeepWhatItDid) {
    struct Case {
        const char* name;
        void (*failing)(Stage&);
    };
    const Case cases[] = {
        {"missing child", [](Stage& s) { s.at("nobody").play(); }},
        {"missing label", [](Stage& s) { s.at("a").stopAt("nowhere"); }},
        {"frame past the last", [](Stage& s) { s.at("a").playFrom(99); }},
        {"child of a child", [](Stage& s) { s.at("a").child("none").stop(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs its own fixture, because the action under test sits on the root's first
        // frame and runs during the launch.
        Fixture f;
        Symbol& root = f.symbol("root", 1);
        Symbol& a = f.symbol("a", 4);
        // The one symbol is placed twice, so both clips share its frame 1 script and only the
        // instance name tells their notes apart.
        Fixture::child(root, "a", a);
        Fixture::child(root, "b", a);
        auto failing = k.failing;
        f.script(root).frame(1, [&f, failing](ClipRef self) {
            self.stage().at("a").stopAt(3);
            f.note("before");
            // The missing target ends this action here: the stopAt(3) and the "before" note above
            // it stand, and "after" is never noted.
            failing(self.stage());
            f.note("after");
        });
        f.script(a).frame(1, [&f](ClipRef self) { f.note(std::string(self.name()) + "@1"); });
        f.launch(root);
        // `a` was moved before its first-frame action ran, so it lost that action; `b` runs its own.
        EXPECT_EQ(f.takeLog(), "before b@1") << "the rest of the root's action is abandoned, the others run";
        EXPECT_EQ(f.at("a").currentFrame(), 3) << "the step already done stays done";
    }
}

TEST(MissingTargets, AHandlerThatFailsLeavesTheOtherHandlersOfTheClick) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& b = f.symbol("b", 1, SymbolKind::Button);
    Fixture::child(root, "b", b);
    f.launch(root);
    // The failure cuts off only this handler, before its last note; the click then goes on to the
    // next handler on the same control.
    f.at("b").on(EventType::Click, "fails", [&f](const Event& e) {
        f.note("fails");
        e.current.stage().at("ghost").play();
        f.note("never");
    });
    f.at("b").on(EventType::Click, "runs", [&f](const Event&) { f.note("runs"); });
    f.stage().click(f.at("b"));
    EXPECT_EQ(f.takeLog(), "fails runs");
}

TEST(TimelineSound, SoundsExactlyWhileThePlayheadRunsOverItsFrames) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& track = f.symbol("track", 100);
    // The sound covers frames 11 to 100 and starts 0.5 seconds into "voice".
    track.sounds.push_back({{11, 100}, "voice", 0.5});
    Fixture::child(root, "track", track);
    f.launch(root);
    std::vector<SoundingClip> sounding;
    f.stage().soundingClips(sounding);
    EXPECT_TRUE(sounding.empty()) << "frame 1 carries no sound";

    f.at("track").playFrom(35);
    // The same vector is passed each time, and the call replaces its contents: the entry found
    // here is gone again once the track is stopped.
    f.stage().soundingClips(sounding);
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0].segment->sound, "voice");
    // Frame 35 is 24 frames after the sound's first frame, which is one second at 24 frames a
    // second; with the 0.5 start that makes 1.5.
    EXPECT_DOUBLE_EQ(sounding[0].seconds, 0.5 + 24.0 / 24.0);

    f.at("track").stop();
    f.stage().soundingClips(sounding);
    EXPECT_TRUE(sounding.empty()) << "a stopped playhead is silent";
    f.at("track").play();
    // From frame 35, 24 ticks lead to frame 59, 48 frames into the sound: 2 seconds plus the 0.5
    // start.
    f.ticks(24);
    f.stage().soundingClips(sounding);
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_DOUBLE_EQ(sounding[0].seconds, 2.5);
}

TEST(KeysAndLifecycle, StageHandlersHearKeysAndMayCancelTheirDefault) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Stage& stage = f.launch(root);
    stage.on(EventType::KeyDown, "back", [](const Event& e) {
        if (e.key == "back") e.preventDefault();
    });
    stage.on(EventType::Activate, "a", [&f](const Event&) { f.note("activate"); });
    stage.on(EventType::Deactivate, "d", [&f](const Event&) { f.note("deactivate"); });
    // keyDown() returns true when a handler prevented the default and false when none did, so the
    // caller can tell whether to act on the key itself.
    EXPECT_TRUE(stage.keyDown("back"));
    EXPECT_FALSE(stage.keyDown("a"));
    stage.deactivate();
    stage.activate();
    EXPECT_EQ(f.takeLog(), "deactivate activate");
}

TEST(Sliders, ADragSetsTheValueWithinBoundsThenNotifies) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& slider = f.symbol("slider", 1, SymbolKind::Slider);
    slider.slider.minimum = 0;
    slider.slider.maximum = 1;
    slider.slider.value = 0.25;
    Fixture::child(root, "sc", slider);
    f.launch(root);
    EXPECT_DOUBLE_EQ(f.at("sc").sliderValue(), 0.25);
    std::vector<double> seen;
    // The handler reads the value back from the slider, so what it records shows that the value is
    // already set and bounded when the event arrives.
    f.at("sc").on(EventType::ThumbDrag, "v", [&](const Event& e) { seen.push_back(e.current.sliderValue()); });
    f.stage().dragThumb(f.at("sc"), 0.5);
    // 7 lies beyond the maximum of 1, so the slider takes 1 and the handler sees 1.0.
    f.stage().dragThumb(f.at("sc"), 7);
    f.at("sc").setSliderValue(0.1);  // a change without a drag notifies nobody
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0}));
    EXPECT_DOUBLE_EQ(f.at("sc").sliderValue(), 0.1);
}

TEST(TextFields, ATextBeyondTheFieldsLimitIsCutAtItsLastWholeCharacter) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& field = f.symbol("field", 1, SymbolKind::Text);
    Symbol& label = f.symbol("label", 1, SymbolKind::Text);
    field.text.input = true;
    field.text.limit = 4;
    Fixture::child(root, "field", field);
    Fixture::child(root, "label", label);
    f.launch(root);
    struct Case {
        const char* name;
        std::string text, kept;
    };
    // The limit of 4 counts characters, not bytes. In the mixed case é, t, é and € make four
    // characters in eight bytes, so only the "!" goes; the emoji is the fourth character and keeps
    // all its four bytes.
    const Case cases[] = {
        {"shorter", "abc", "abc"},
        {"exactly the limit", "abcd", "abcd"},
        {"longer", "abcdef", "abcd"},
        {"letters of two and three bytes", "\xc3\xa9t\xc3\xa9\xe2\x82\xac!", "\xc3\xa9t\xc3\xa9\xe2\x82\xac"},
        {"a four-byte emoji stays whole", "abc\xf0\x9f\x98\x80z", "abc\xf0\x9f\x98\x80"},
        {"malformed bytes count one each", "\xff\xfe\xfd\xfc\xfb", "\xff\xfe\xfd\xfc"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.at("field").setText(c.text);
        EXPECT_EQ(f.at("field").text(), c.kept);
    }
    const std::string longText(5000, 'x');
    f.at("label").setText(longText);  // a text with no limit keeps all of it
    EXPECT_EQ(f.at("label").text(), longText);
}

// A panel as the course builds them: rest frame 1 (stop), opening 2-4, open frame 5 (wires
// its exit control `exit`, then stops), closing 6-8, after which it wraps to frame 1 and rests.
struct SmallPanel : ::testing::Test {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& panel = f.symbol("panel", 8);
    Symbol& exitButton = f.symbol("exitButton", 1, SymbolKind::Button);

    void SetUp() override {
        Fixture::child(root, "panel", panel);
        // The exit exists on frames 5 to 8 only, so it is gone at rest and arrives anew with each
        // opening, without a handler until frame 5 wires it.
        Fixture::child(panel, "exit", exitButton, 5, 8);
        f.script(panel).frame(1, [](ClipRef self) { self.stop(); });
        f.script(panel).frame(5, [this](ClipRef self) {
            f.note("open");
            // The child is already there when the action of its first frame runs. The fixed id
            // matters when frame 5 is entered again from the closing: the same exit is still
            // there, and it gets no second handler.
            self.child("exit").on(EventType::Click, "close", [](const Event& e) {
                // On frame 5 this go-to aims at the current frame, so it runs no action and simply
                // sets the panel playing into its closing.
                e.current.stage().at("panel").playFrom(5);
            });
            self.stop();
        });
        f.launch(root);
        f.takeLog();
    }
    ClipRef p() { return f.at("panel"); }
    // Starts past frame 1, whose action would stop the panel at once.
    void open() { p().playFrom(2); }
};

TEST_F(SmallPanel, OpensToItsOpenFrameAndClosesBackToRest) {
    open();
    // Three ticks reach frame 5; the remaining seven show that the panel rests there.
    f.ticks(10);
    EXPECT_EQ(p().currentFrame(), 5);
    EXPECT_FALSE(p().isPlaying());
    f.stage().click(f.at("panel/exit"));
    EXPECT_EQ(f.takeLog(), "open") << "the go-to aims at the open frame: its action does not run again";
    f.ticks(2);
    EXPECT_EQ(p().currentFrame(), 7);
    // One tick reaches frame 8 and the next wraps to frame 1, whose action stops the panel; the
    // other eight change nothing.
    f.ticks(10);
    EXPECT_EQ(p().currentFrame(), 1);
    EXPECT_FALSE(p().isPlaying());
    EXPECT_FALSE(f.stage().find("panel/exit"));
}

TEST_F(SmallPanel, OpeningAgainWhileOpenOrClosingReplaysTheOpening) {
    // With 0 the panel is reopened while it rests on frame 5; with 2 it has been closed and stands
    // on frame 7.
    for (int closingTicks : {0, 2}) {
        SCOPED_TRACE(closingTicks);
        open();
        f.ticks(10);
        if (closingTicks) {
            f.stage().click(f.at("panel/exit"));
            f.ticks(closingTicks);
        }
        f.takeLog();
        open();
        f.ticks(3);
        EXPECT_EQ(p().currentFrame(), 5);
        EXPECT_EQ(f.takeLog(), "open");
        // Puts the panel back at rest, so the next round begins as the first did.
        p().stopAt(1);
    }
}

TEST_F(SmallPanel, TheExitDuringTheClosingSendsThePanelOpenAgain) {
    open();
    f.ticks(10);
    f.stage().click(f.at("panel/exit"));
    f.ticks(2);
    f.takeLog();
    f.stage().click(f.at("panel/exit"));  // from frame 7: a different frame, so frame 5 runs
    EXPECT_EQ(f.takeLog(), "open");
    EXPECT_EQ(p().currentFrame(), 5);
    // playFrom() sets the panel playing, but the action of frame 5 runs within that go-to and
    // stops it again.
    EXPECT_FALSE(p().isPlaying());
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// Content whose frames send the clip back and forth for ever ends in the nesting guard,
// abandoning the innermost action, instead of overflowing the stack.
TEST(ContentLoops, AnActionThatNeverSettlesIsCutOffAndTheStageGoesOn) {
    Fixture f;
    Symbol& root = f.symbol("root", 1);
    Symbol& pingPong = f.symbol("pingPong", 2);
    Fixture::child(root, "p", pingPong);
    int entries = 0;
    // Each action goes to the other frame, never to its own, so every go-to enters a frame and
    // runs its action nested inside the one before.
    f.script(pingPong).frame(1, [&](ClipRef self) {
        ++entries;
        self.stopAt(2);
    });
    f.script(pingPong).frame(2, [&](ClipRef self) {
        ++entries;
        self.stopAt(1);
    });
    f.launch(root);
    // More than 10 entries show that the actions really nested, and the upper bound shows that the
    // guard ended them.
    EXPECT_GT(entries, 10);
    EXPECT_LE(entries, 400);
    // The stage must still tick after the cut, and the clip must still be on it.
    f.ticks(3);
    EXPECT_TRUE(f.at("p").alive());
}

}  // namespace
}  // namespace stage::testing
