// The contract check: needs that hold give nothing, each violated need gives one message at
// the origin of the symbol concerned, and paths count only the placements on frames that
// matter.
#include "content/contract.h"

#include <gtest/gtest.h>

#include "temp_package.h"

namespace {

using content::CellType;
using content_test::fixture;

// The static is loaded on the first call and then shared by the tests that ask for it, so the
// fixture is read once per run. It is const because a change made by one test would reach the
// others. If loading throws, the static stays unset and the next call tries again.
const content::Package& minimal() {
    static const content::Package package = content::loadPackage(fixture("minimal"));
    return package;
}

// Turns the problems into their printed lines in the order given. Comparing whole vectors of these
// lines checks place, wording, order and count at once, so one extra message fails a test as
// surely as a missing one.
std::vector<std::string> described(const std::vector<content::Problem>& problems) {
    std::vector<std::string> lines;
    for (const content::Problem& problem : problems) lines.push_back(problem.describe());
    return lines;
}

TEST(Contract, NeedsThatHoldReportNothing) {
    // The name given here is the owner that opens the messages, as in "conversation needs child
    // ...".
    content::Contract c("conversation");
    // `onFrames` narrows the need just declared. The minimal root has 12 frames, with `txtcon` on
    // 10-12 and `title` on 1-9, so both spans here fit exactly.
    c.child("txtcon").onFrames(10, 12);
    c.child("title").onFrames(1, 9);
    c.child("txtcon/speaker");
    // The blank at the end of "l1John " belongs to the label. Labels are compared exactly, and the
    // same need without the blank is reported as missing in the violation cases below.
    c.symbol("txtcon", "talk").frames("txtcon", 3).label("txtcon", "l1John ").labelOn("txtcon", "last", 3);
    c.kind("volume", stage::SymbolKind::Slider).kind("txtcon/line", stage::SymbolKind::Text);
    c.kind("nextb", stage::SymbolKind::Button).kind("txtcon/speaker", stage::SymbolKind::Drawing);
    // An empty path means the root itself. The root has exactly 12 frames, so `frames("", 12)`
    // also shows that the count is a minimum that may be met exactly.
    c.frames("", 12).labelOn("", "main", 10);
    c.table("sentences", {{"sentence", CellType::Integer}, {"speaker", CellType::Label}, {"text", CellType::Text}})
        .setting("website")
        .sound("voice");
    // The third argument lists symbols that behaviour is attached to. An entry without a frame
    // asks only that the package has the symbol.
    EXPECT_EQ(described(content::checkContracts(minimal(), {c}, {{"root"}, {"talk"}})), std::vector<std::string>{});
}

TEST(Contract, ReportsEachViolationAtTheSymbolWithItsOwner) {
    // One need and the single message it must give. `declare` receives a new contract, and its
    // `auto&` parameter becomes `content::Contract&` through the `std::function` type.
    struct Case {
        const char* need;
        std::function<void(content::Contract&)> declare;
        const char* expected;
    };
    // The place in a message depends on what is lacking. A missing child is reported at the symbol
    // that should hold it, a wrong symbol, label or frame count at the symbol found there, and a
    // missing table, setting or sound at package.course with no line. `txtcon` stands on 10-12, so
    // asking for 8-12 names only the gap 8-9, while `title`, which ends on 9, counts as no child
    // at all when only 10-12 matter.
    const Case cases[] = {
        {"missing child", [](auto& c) { c.child("menu"); },
         "scene/root.scene:2: quiz needs child `menu`: `root` has no child `menu`"},
        {"missing nested child", [](auto& c) { c.label("txtcon/persons/face", "x"); },
         "scene/parts.scene:2: quiz needs child `txtcon/persons/face`: `talk` has no child `persons`"},
        {"child not on every frame", [](auto& c) { c.child("txtcon").onFrames(8, 12); },
         "scene/root.scene:2: quiz needs `txtcon` on frames 8-12 of `root`; it is missing on frames 8-9"},
        {"child past the holder's frames", [](auto& c) { c.child("txtcon").onFrames(10, 14); },
         "scene/root.scene:2: quiz needs `txtcon` on frames 10-14 of `root`, which has only 12 frames"},
        {"child on no frame that matters", [](auto& c) { c.child("title").onFrames(10, 12); },
         "scene/root.scene:2: quiz needs child `title`: `root` has no child `title` on frames 10-12"},
        {"wrong symbol", [](auto& c) { c.symbol("txtcon", "txtcon"); },
         "scene/parts.scene:2: quiz needs `txtcon` to be symbol `txtcon`, not `talk`"},
        {"too few frames", [](auto& c) { c.frames("txtcon", 302); },
         "scene/parts.scene:2: quiz needs at least 302 frames in `txtcon` (symbol `talk`), which has 3"},
        {"missing label, blanks count", [](auto& c) { c.label("txtcon", "l1John"); },
         "scene/parts.scene:2: quiz needs label \"l1John\" on `txtcon` (symbol `talk`)"},
        {"label on another frame", [](auto& c) { c.labelOn("txtcon", "last", 2); },
         "scene/parts.scene:2: quiz needs label \"last\" on frame 2 of `txtcon` (symbol `talk`); it is on frame 3"},
        {"frame with another label", [](auto& c) { c.labelOn("txtcon", "first", 1); },
         "scene/parts.scene:2: quiz needs label \"first\" on frame 1 of `txtcon` (symbol `talk`); frame 1 carries "
         "\"l1John \""},
        {"label past the last frame", [](auto& c) { c.labelOn("", "end", 20); },
         "scene/root.scene:2: quiz needs label \"end\" on frame 20 of the root `root`, which has only 12 frames"},
        {"wrong kind", [](auto& c) { c.kind("volume", stage::SymbolKind::Text); },
         "scene/parts.scene:35: quiz needs `volume` (symbol `volumeSlider`) to be a text, not a slider"},
        {"missing table", [](auto& c) { c.table("questions", {{"question", CellType::Text}}); },
         "package.course: quiz needs table \"questions\""},
        {"missing column",
         [](auto& c) {
             // `text` exists and gives nothing, so the one message is about `answer`. It points
             // into the table's own file, since the table itself was found.
             c.table("sentences", {{"text", CellType::Text}, {"answer", CellType::Text}});
         },
         "tables/sentences.tsv:2: quiz needs column \"answer\" in table \"sentences\""},
        {"missing setting", [](auto& c) { c.setting("facebook"); }, "package.course: quiz needs setting \"facebook\""},
        {"missing sound", [](auto& c) { c.sound("applause"); }, "package.course: quiz needs sound \"applause\""},
    };
    for (const Case& c : cases) {
        // Each row gets its own contract, so needs from earlier rows cannot add messages to later
        // ones.
        content::Contract contract("quiz");
        c.declare(contract);
        // The expected vector has one element, so a follow-on message caused by the same violation
        // would fail the row too. The streamed `need` tells which row it was.
        EXPECT_EQ(described(content::checkContracts(minimal(), {contract})), std::vector<std::string>{c.expected})
            << c.need;
    }
}

// Each cell that does not read as its column's type is named with its line and column; the
// fixture's texts read as labels, but no text reads as a whole number.
TEST(Contract, EveryBadCellOfADeclaredColumnIsReportedAtItsLine) {
    content::Contract c("conversation");
    // The types are swapped on purpose to make cells fail: `text` is asked to be whole numbers,
    // while `lesson` as a label gives no message.
    c.table("sentences", {{"text", CellType::Integer}, {"lesson", CellType::Label}});
    c.table("cues", {{"label", CellType::Integer}});
    // The numbers in the messages count lines of the file, not rows of data, which is why they may
    // jump, as from 4 to 6 here. Messages come table by table in the order declared, and the
    // quoted cell keeps its blanks, as in "l1John ".
    EXPECT_EQ(described(content::checkContracts(minimal(), {c})),
              (std::vector<std::string>{
                  "tables/sentences.tsv:3: text: \"Hello, my name is John. \" is not a whole number",
                  "tables/sentences.tsv:4: text: \"Hi John.\" is not a whole number",
                  "tables/sentences.tsv:6: text: \"How are you?\" is not a whole number",
                  "tables/cues.tsv:2: label: \"l1John \" is not a whole number",
                  "tables/cues.tsv:3: label: \"last\" is not a whole number",
              }));
}

TEST(Contract, AMissingPathIsReportedOnceForAllItsNeeds) {
    content::Contract c("conversation");
    // These 50 label needs, the frame count and the nested child make 52 needs that all pass
    // through `mysound`. The check names the first missing step of the path once and gives nothing
    // for the needs behind it.
    for (int sentence = 1; sentence <= 50; ++sentence) c.label("mysound", "s" + std::to_string(sentence));
    c.frames("mysound", 20000).child("mysound/inner");
    EXPECT_EQ(described(content::checkContracts(minimal(), {c})),
              std::vector<std::string>{
                  "scene/root.scene:2: conversation needs child `mysound`: `root` has no child `mysound`"});
}

TEST(Contract, ChecksEveryContractAndTheScriptedSymbols) {
    content::Contract a("grammar");
    a.child("grammar");
    content::Contract b("recorder");
    b.child("Recordd");
    // Messages follow the order of the contracts, then that of the scripted symbols. `talk` has 3
    // frames, so acting on frame 3 is allowed and gives nothing; `heading` has 1, so frame 2 is
    // refused at the symbol's own line.
    EXPECT_EQ(described(content::checkContracts(minimal(), {a, b}, {{"talk", 3}, {"gramar4"}, {"heading", 2}})),
              (std::vector<std::string>{
                  "scene/root.scene:2: grammar needs child `grammar`: `root` has no child `grammar`",
                  "scene/root.scene:2: recorder needs child `Recordd`: `root` has no child `Recordd`",
                  "package.course: behaviour is attached to symbol `gramar4`, which the package does not have",
                  "scene/parts.scene:13: behaviour acts on frame 2 of `heading`, which has 1 frame",
              }));
}

// The root holds `panel` twice: an intro panel on frames 1-5 and the real one on 6-10.
class RepeatedInstance : public testing::Test {
protected:
    // Writes a small package and loads it for each test. Both files must be in place before
    // `loadPackage` runs, because package.course includes the scene.
    void SetUp() override {
        folder_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
        folder_.write("scene/root.scene",
                      "symbol root clip frames=10\n"
                      "  child panel introPanel frames=1-5\n"
                      "  child panel mainPanel frames=6-10\n"
                      "end\n"
                      "symbol introPanel clip\n"
                      "end\n"
                      "symbol mainPanel clip frames=3\n"
                      "  label 2 \"open\"\n"
                      "  child exit mark\n"
                      "end\n"
                      "symbol mark drawing\n"
                      "end\n");
        package_ = content::loadPackage(folder_.path());
    }
    // Declared before `package_` and so destroyed after it: the folder object outlives the package
    // loaded from it.
    content_test::TempFolder folder_;
    content::Package package_;
};

TEST_F(RepeatedInstance, OnlyPlacementsOnTheFramesThatMatterCount) {
    content::Contract c("about");
    // Leaves only the `mainPanel` placement for the deeper paths as well. `introPanel` has neither
    // the label "open" nor a child `exit`, so counting it would give messages for the needs below.
    c.child("panel").onFrames(6, 10);
    c.labelOn("panel", "open", 2).child("panel/exit");
    c.kind("panel/exit", stage::SymbolKind::Drawing);
    EXPECT_EQ(described(content::checkContracts(package_, {c})), std::vector<std::string>{});
}

TEST_F(RepeatedInstance, WithoutFramesEveryPlacementCounts) {
    content::Contract c("about");
    // With no span given, both placements must meet each need. `mainPanel` has the label and the
    // child, but that does not make up for `introPanel`, which fails both and gives two messages.
    c.label("panel", "open").child("panel/exit");
    EXPECT_EQ(described(content::checkContracts(package_, {c})),
              (std::vector<std::string>{
                  "scene/root.scene:5: about needs label \"open\" on `panel` (symbol `introPanel`)",
                  "scene/root.scene:5: about needs child `panel/exit`: `introPanel` has no child `exit`",
              }));
}

TEST_F(RepeatedInstance, SpansOfOneNameTogetherCoverTheFrames) {
    content::Contract c("about");
    // Neither placement covers 1-10 alone, but 1-5 and 6-10 join without a gap, so the span need
    // holds. Both placements then count for the symbol need, and only `introPanel` breaks it.
    c.child("panel").onFrames(1, 10);
    c.symbol("panel", "mainPanel");
    EXPECT_EQ(
        described(content::checkContracts(package_, {c})),
        std::vector<std::string>{"scene/root.scene:5: about needs `panel` to be symbol `mainPanel`, not `introPanel`"});
}

// A panel that opens over frames 2-5 (its card growing), stands open on 5 and 6 with its exit,
// shows a note from frame 7 on, closes over 8-10, then rests empty on 11 and 12.
class OpeningPanel : public testing::Test {
protected:
    // Builds the panel anew for each test, with the root holding it under the instance name
    // `panel`.
    void SetUp() override {
        folder_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
        // Key 7 repeats the values of key 5, which keeps `card` unchanged from 5 to 7. Without it
        // the card would already be shrinking towards key 10 after frame 5, and the need for 5-6
        // would fail. The message for 7-8 depends on values being blended between keys, as no key
        // stands on frame 8.
        folder_.write("scene/root.scene",
                      "symbol root clip\n"
                      "  child panel panel\n"
                      "end\n"
                      "symbol panel clip frames=12\n"
                      "  place card frames=2-10 sx=0.5 alpha=0\n"
                      "  key 5 sx=1 alpha=1\n"
                      "  key 7 sx=1 alpha=1\n"
                      "  key 10 sx=0.5 alpha=0\n"
                      "  child exit mark frames=5-10\n"
                      "  place note frames=7-10\n"
                      "end\n"
                      "symbol card drawing\n"
                      "end\n"
                      "symbol mark drawing\n"
                      "end\n"
                      "symbol note drawing\n"
                      "end\n");
        package_ = content::loadPackage(folder_.path());
    }
    content_test::TempFolder folder_;
    content::Package package_;
};

// A child that comes is a change though nothing moves; one that stands on none of the frames
// is none.
TEST_F(OpeningPanel, AClipStandsStillOnlyWhereNoChildComesGoesOrMoves) {
    // The spans sit on the edges of each change. A single frame such as 3-3 holds even in
    // mid-motion, because there is no second frame to differ from. In 4-5 `exit` also arrives and
    // in 10-11 all three children leave, yet only `card`, the first one placed, is named.
    const struct {
        int first, last;
        const char* expected;  // empty: the need holds
    } cases[] = {
        {5, 6, ""},
        {11, 12, ""},
        {3, 3, ""},
        {4, 5, "but `card` moves from frame 4 to 5"},
        {7, 8, "but `card` moves from frame 7 to 8"},
        {5, 7, "but `note` stands on frames 7-10"},
        {1, 2, "but `card` stands on frames 2-10"},
        {10, 11, "but `card` stands on frames 2-10"},
        {12, 13, "which has 12 frames"},
    };
    for (const auto& k : cases) {
        content::Contract c("vocabulary");
        c.stillOn("panel", k.first, k.last);
        const std::string frames = std::to_string(k.first) + "-" + std::to_string(k.last);
        std::vector<std::string> expected;
        // An empty `expected` leaves the vector empty, which is the result for a need that holds.
        // Otherwise the common start of the message is joined to the row's own reason.
        if (*k.expected)
            expected.push_back("scene/root.scene:4: vocabulary needs `panel` to stand still on frames " + frames +
                               ", " + k.expected);
        EXPECT_EQ(described(content::checkContracts(package_, {c})), expected) << frames;
    }
}

}  // namespace
