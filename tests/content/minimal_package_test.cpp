// The minimal fixture package read in full: symbols, spans, keys, labels, texts, drawings,
// controls, tables, settings and sounds.
#include <gtest/gtest.h>

#include "content/load_package.h"
#include "temp_package.h"

namespace {

using content_test::fixture;

// Loads the fixture package once for the whole suite and compares what the loader made of it with
// values written out in the tests. The suite setup fills one static pointer and the teardown frees
// it; in between, the tests read the same object through const accessors, so their order does not
// matter. A helper finds symbols by name and throws for an unknown one, so a missing symbol fails
// its test instead of being dereferenced as null. The last test stands outside the fixture and
// loads its own package, with a narration folder given.
class MinimalPackage : public testing::Test {
protected:
    // Runs once before the suite's first test. The accessor package() dereferences the pointer
    // without a check, so it is valid only between this call and the teardown.
    static void SetUpTestSuite() { package_ = new content::Package(content::loadPackage(fixture("minimal"))); }
    static void TearDownTestSuite() {
        delete package_;
        // Setup assigns the pointer without freeing an old value, so the delete belongs here; the
        // null keeps it from dangling if the suite is repeated in one process.
        package_ = nullptr;
    }
    static const content::Package& package() { return *package_; }
    // Throws because GoogleTest's ASSERT macros need a function returning void. The reference
    // points into the shared package and ends with it at teardown.
    static const stage::Symbol& symbol(std::string_view name) {
        const stage::Symbol* found = package().symbol(name);
        if (found == nullptr) throw std::runtime_error("no symbol " + std::string(name));
        return *found;
    }

private:
    static content::Package* package_;
};

content::Package* MinimalPackage::package_ = nullptr;

TEST_F(MinimalPackage, ReadsThePackageStatements) {
    const content::Package& p = package();
    EXPECT_EQ(p.formatMajor, 1);
    EXPECT_EQ(p.stageWidth, 640);
    EXPECT_EQ(p.stageHeight, 360);
    EXPECT_EQ(p.frameRate, 24);
    EXPECT_EQ(p.root().name, "root");
    EXPECT_EQ(p.setting("website"), "https://example.org/course/");
    // A setting the package does not give comes back as nullopt, so a caller can tell it from one
    // set to an empty string.
    EXPECT_EQ(p.setting("facebook"), std::nullopt);
    // The loader keeps the folder in canonical form; comparing with the plain fixture path would
    // fail in a checkout reached through a symbolic link.
    EXPECT_EQ(p.folder, std::filesystem::canonical(fixture("minimal")));
}

TEST_F(MinimalPackage, HoldsEverySymbolWithItsOrigin) {
    std::vector<std::string> names;
    for (const stage::Symbol& s : package().symbols) names.push_back(s.name);
    // The order is checked too: the symbols made from table rows follow the clip that holds them,
    // numbered from 1, as in "talk/line#1".
    EXPECT_EQ(names, (std::vector<std::string>{"root", "talk", "talk/line#1", "talk/line#2", "talk/line#3", "next",
                                               "heading", "answer", "face", "backdrop", "volumeSlider", "map"}));
    // Compares addresses, so the lookup must return the element in the list and not a copy. Two
    // symbols of one name would fail here, since a name leads to a single address.
    for (const stage::Symbol& s : package().symbols) EXPECT_EQ(package().symbol(s.name), &s) << s.name;
    const content::SourceLocation& talk = package().symbolOrigins.at("talk");
    EXPECT_EQ(talk.file, "scene/parts.scene");
    EXPECT_EQ(talk.line, 2);
    EXPECT_EQ(package().symbolOrigins.at("root").line, 2);
}

TEST_F(MinimalPackage, PlacesChildrenBackToFrontWithSpansAndFlags) {
    const stage::Symbol& root = symbol("root");
    EXPECT_EQ(root.frameCount, 12);
    struct Expected {
        const char* instance;
        const char* symbol;
        int first, last;
        bool hand, pass;
    };
    // Listed in drawing order, the backdrop first and so behind the rest. Spans include both ends:
    // the title leaves after frame 9 and the next three enter at frame 10, so the title never
    // shares a frame with them.
    const Expected expected[] = {
        {"", "backdrop", 1, 12, false, true},     {"title", "heading", 1, 9, false, false},
        {"txtcon", "talk", 10, 12, false, false}, {"volume", "volumeSlider", 10, 12, false, false},
        {"nextb", "next", 10, 12, true, false},
    };
    // Must stop the test on a mismatch, because the loop indexes the placements by the size of the
    // expected list.
    ASSERT_EQ(root.placements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const stage::Placement& placement = root.placements[i];
        EXPECT_EQ(placement.instanceName, expected[i].instance) << "placement " << i;
        ASSERT_NE(placement.symbol, nullptr) << "placement " << i;
        EXPECT_EQ(placement.symbol->name, expected[i].symbol) << "placement " << i;
        EXPECT_EQ(placement.span.first, expected[i].first) << "placement " << i;
        EXPECT_EQ(placement.span.last, expected[i].last) << "placement " << i;
        EXPECT_EQ(placement.handCursor, expected[i].hand) << "placement " << i;
        EXPECT_EQ(placement.passThrough, expected[i].pass) << "placement " << i;
    }
}

TEST_F(MinimalPackage, KeysCarryValuesOverAndInterpolate) {
    const stage::Placement& title = symbol("root").placements[1];
    ASSERT_EQ(title.keys.size(), 3u);
    EXPECT_EQ(title.keys[0].frame, 1);
    EXPECT_EQ(title.keys[1].frame, 5);
    EXPECT_EQ(title.keys[2].frame, 9);
    // Key 5 gives no x of its own, so it takes over the value in force before it; without that,
    // the movement towards key 9 would start from the wrong place.
    EXPECT_EQ(title.keys[1].value.x, 20) << "x carried over from the child's own key";
    EXPECT_EQ(title.keys[2].value.alpha, 1) << "alpha carried over from key 5";
    EXPECT_EQ(title.keys[2].value.x, 60);
    // Frame 3 lies halfway between keys 1 and 5, (3 - 1) / (5 - 1) = 0.5, and alpha has reached
    // half of its way to 1.
    EXPECT_DOUBLE_EQ(title.transformAt(3).alpha, 0.5);
    // Halfway between keys 5 and 9: 20 + (60 - 20) * 0.5 = 40.
    EXPECT_DOUBLE_EQ(title.transformAt(7).x, 40);
    EXPECT_DOUBLE_EQ(title.transformAt(7).y, 10);
    const stage::Placement& next = symbol("next").placements[0];
    EXPECT_EQ(next.keys[0].value.scaleX, 0.5);
}

TEST_F(MinimalPackage, ReadsLabelsWrittenAndFromTables) {
    const stage::Symbol& root = symbol("root");
    ASSERT_EQ(root.labels.size(), 2u);
    // labelAt returns a pointer, null on a frame without a label, as frame 2 of `talk` shows
    // below.
    EXPECT_EQ(*root.labelAt(10), "main");
    EXPECT_EQ(root.frameOfLabel("intro"), 1);
    const stage::Symbol& talk = symbol("talk");
    // The blank is part of the label, so a lookup has to include it; trimming table cells would
    // break this.
    EXPECT_EQ(talk.frameOfLabel("l1John "), 1) << "the quoted cell keeps its trailing blank";
    EXPECT_EQ(talk.frameOfLabel("last"), 3);
    EXPECT_EQ(talk.labelAt(2), nullptr);
}

TEST_F(MinimalPackage, MakesOneTextChildPerTableRow) {
    const stage::Symbol& talk = symbol("talk");
    // Three children made from the table rows, then the speaker, which comes last and so is drawn
    // in front.
    ASSERT_EQ(talk.placements.size(), 4u);
    const char* texts[] = {"Hello, my name is John. ", "Hi John.", "How are you?"};
    for (int row = 0; row < 3; ++row) {
        const stage::Placement& line = talk.placements[std::size_t(row)];
        EXPECT_EQ(line.instanceName, "line");
        // Rows count from 0 and frames from 1: row 0 fills frame 1 alone and row 2 frame 3. The
        // three children can share one instance name because no two of them are on the same frame.
        EXPECT_EQ(line.span.first, row + 1);
        EXPECT_EQ(line.span.last, row + 1);
        ASSERT_NE(line.symbol, nullptr);
        EXPECT_EQ(line.symbol->kind, stage::SymbolKind::Text);
        EXPECT_EQ(line.symbol->text.text, texts[row]) << "row " << row;
        EXPECT_EQ(line.symbol->text.size, 18);
        EXPECT_EQ(line.symbol->text.w, 400);
        EXPECT_EQ(line.symbol->text.color, (stage::Rgba{255, 238, 204, 255}));
    }
    EXPECT_EQ(talk.placements[3].instanceName, "speaker");
    ASSERT_EQ(talk.sounds.size(), 1u);
    EXPECT_EQ(talk.sounds[0].sound, "voice");
    EXPECT_EQ(talk.sounds[0].span.last, 3);
}

TEST_F(MinimalPackage, ReadsTextBoxesAndInputFields) {
    const stage::TextDef& heading = symbol("heading").text;
    EXPECT_EQ(heading.text, "Lesson one");
    EXPECT_EQ(heading.w, 300);
    EXPECT_EQ(heading.size, 28);
    EXPECT_EQ(heading.font, "DejaVu Sans");
    EXPECT_TRUE(heading.bold);
    EXPECT_TRUE(heading.wrap);
    EXPECT_EQ(heading.align, stage::TextAlign::Center);
    EXPECT_FALSE(heading.input);
    // A plain text box has limit 0, while the input field below carries the 12 it was given.
    EXPECT_EQ(heading.limit, 0u);
    const stage::TextDef& answer = symbol("answer").text;
    EXPECT_TRUE(answer.input);
    EXPECT_EQ(answer.limit, 12u);
    EXPECT_EQ(answer.background.kind, stage::Paint::Kind::Solid);
    EXPECT_EQ(answer.background.color, (stage::Rgba{32, 32, 32, 128}));
}

TEST_F(MinimalPackage, ReadsDrawings) {
    const stage::Symbol& face = symbol("face");
    ASSERT_EQ(face.primitives.size(), 3u);
    const stage::Primitive& rect = face.primitives[0];
    EXPECT_EQ(rect.kind, stage::Primitive::Kind::Rect);
    EXPECT_EQ(rect.radius, 8);
    // Written in hex to match the #336699 form of scene files; the fourth channel is the opacity,
    // 255 being fully opaque.
    EXPECT_EQ(rect.fill.color, (stage::Rgba{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(rect.stroke.kind, stage::Paint::Kind::Solid);
    EXPECT_EQ(rect.strokeWidth, 2);
    const stage::Primitive& ellipse = face.primitives[1];
    EXPECT_EQ(ellipse.kind, stage::Primitive::Kind::Ellipse);
    EXPECT_EQ(ellipse.fill.kind, stage::Paint::Kind::Radial);
    EXPECT_EQ(ellipse.fill.r1, 30);
    const stage::Primitive& path = face.primitives[2];
    EXPECT_EQ(path.kind, stage::Primitive::Kind::Path);
    // The path stays as the text that was written; it is not stored as parsed segments.
    EXPECT_EQ(path.path, "M 10 60 Q 40 80 70 60");
    EXPECT_EQ(path.fill.kind, stage::Paint::Kind::None);
    // at() throws when the drawing is empty, so no separate size check is needed before the fill
    // is read.
    const stage::Paint& backdrop = symbol("backdrop").primitives.at(0).fill;
    EXPECT_EQ(backdrop.kind, stage::Paint::Kind::Linear);
    EXPECT_EQ(backdrop.y1, 360);
    EXPECT_EQ(backdrop.stops.size(), 2u);
}

TEST_F(MinimalPackage, ReadsSlidersAndBitmaps) {
    const stage::SliderDef& slider = symbol("volumeSlider").slider;
    EXPECT_EQ(slider.w, 120);
    EXPECT_EQ(slider.h, 16);
    EXPECT_EQ(slider.minimum, 0);
    EXPECT_EQ(slider.maximum, 1);
    EXPECT_EQ(slider.value, 0.75);
    EXPECT_EQ(slider.track, (stage::Rgba{200, 200, 200, 255}));
    const stage::BitmapDef& map = symbol("map").bitmap;
    // The loader joins the written name to the canonical package folder, so the stored file does
    // not depend on the working directory.
    EXPECT_EQ(std::filesystem::path(map.file), package().folder / "pictures/map.png");
    EXPECT_EQ(map.w, 4);
}

TEST_F(MinimalPackage, ReadsTablesWithTheirLines) {
    const content::Table* sentences = package().table("sentences");
    ASSERT_NE(sentences, nullptr);
    EXPECT_EQ(sentences->columns, (std::vector<std::string>{"sentence", "lesson", "speaker", "text"}));
    // Column indexes count from 0, so the third of the four columns is 2. An unknown name gives
    // nullopt, as 0 is itself a valid index.
    EXPECT_EQ(sentences->columnIndex("speaker"), 2u);
    EXPECT_EQ(sentences->columnIndex("nobody"), std::nullopt);
    ASSERT_EQ(sentences->rows.size(), 3u);
    EXPECT_EQ(sentences->rows[0][3], "Hello, my name is John. ");
    EXPECT_EQ(sentences->rowLines, (std::vector<int>{3, 4, 6})) << "the comment and the blank line are skipped";
    EXPECT_EQ(sentences->origin.file, "tables/sentences.tsv");
    EXPECT_EQ(sentences->origin.line, 2);
    EXPECT_EQ(package().table("nobody"), nullptr);
}

TEST_F(MinimalPackage, ResolvesPackageAndNarrationSounds) {
    const content::SoundAsset& chime = package().sounds.at("chime");
    EXPECT_FALSE(chime.narration);
    EXPECT_EQ(chime.file, package().folder / "sounds/chime.wav");
    const content::SoundAsset& voice = package().sounds.at("voice");
    EXPECT_TRUE(voice.narration);
    // The narration sound stays listed with an empty file, so a package loads without its
    // narration and callers have to check for the empty path.
    EXPECT_TRUE(voice.file.empty()) << "no narration folder was given";
    const stage::Symbol& root = symbol("root");
    ASSERT_EQ(root.sounds.size(), 1u);
    EXPECT_EQ(root.sounds[0].startSeconds, 0.5);
}

TEST(NarrationFolder, NarrationSoundsResolveInsideItAndMayBeAbsent) {
    content_test::TempFolder narration;
    // Nothing here creates the folder `built`, and the load still succeeds: a narration path is
    // worked out without the file having to exist.
    content::Package package = content::loadPackage(fixture("minimal"), {narration.path() / "built"});
    EXPECT_EQ(package.sounds.at("voice").file, narration.path() / "built/voice.wav");
}

}  // namespace
