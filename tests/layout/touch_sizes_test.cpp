// Sizes on a phone: on a 5-inch 1280 x 720 screen a stage pixel is about 0.087 mm, so a text
// below 18 stage pixels is too small to read and a control whose hit area is below 84 stage
// pixels (about 7.3 mm, the usual 48 dp touch target) is hard to tap; two hit areas closer
// than 8 pixels take each other's taps. The texts a learner must read to go on (the quiz's
// lines around the blank, the Say it verdict, the lesson tiles' names) are held to 22 pixels.
// The course is opened as a learner opens it, on the main screen and on each panel, and every
// control and every text the screen shows is measured from the display list the renderer draws
// and hit-tests; each that falls short is named with its path and size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "lesson_end/names.h"
#include "transcript/names.h"
#include "render/display_list.h"
#include "render/hit_test.h"
#include "render/cairo/pango_text.h"
#include "render/outline.h"
#include "practice/names.h"
#include "review/names.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

constexpr double kSmallestText = 18;
constexpr double kSmallestReadingText = 22;
constexpr double kSmallestTarget = 84;
constexpr double kLeastGap = 8;

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void add(const Box& b) {
        if (b.empty()) return;
        add(b.x0, b.y0);
        add(b.x1, b.y1);
    }
    // The distance between two boxes, 0 when they touch or overlap.
    double gap(const Box& b) const {
        const double dx = std::max({0.0, b.x0 - x1, x0 - b.x1});
        const double dy = std::max({0.0, b.y0 - y1, y0 - b.y1});
        return std::max(dx, dy);
    }
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

std::string describe(const Box& b) {
    std::ostringstream out;
    out << std::lround(b.w()) << " x " << std::lround(b.h()) << " at " << std::lround(b.x0) << "," << std::lround(b.y0);
    return out.str();
}

// The rectangle (x, y, w, h) of an item's own coordinates taken to the stage.
Box placed(const render::DrawItem& item, double x, double y, double w, double h) {
    Box box;
    const double corners[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    for (const auto& corner : corners) {
        double px = corner[0], py = corner[1];
        item.matrix.apply(px, py);
        box.add(px, py);
    }
    return box;
}

// Where an item takes taps: a shape by its outline (and its stroke), the others by their box.
Box hitBox(const render::DrawItem& item, render::OutlineCache& outlines) {
    switch (item.kind) {
    case render::DrawItem::Kind::Shape: {
        const stage::Primitive& primitive = *item.primitive;
        const render::Outline& outline = outlines.of(primitive);
        if (outline.empty()) return {};
        const bool filled = primitive.fill.kind != stage::Paint::Kind::None;
        const bool stroked = primitive.stroke.kind != stage::Paint::Kind::None && primitive.strokeWidth > 0;
        if (!filled && !stroked) return {};
        const double half = stroked ? primitive.strokeWidth / 2 : 0;
        return placed(item, outline.minX - half, outline.minY - half, outline.maxX - outline.minX + 2 * half,
                      outline.maxY - outline.minY + 2 * half);
    }
    case render::DrawItem::Kind::Bitmap: return placed(item, 0, 0, item.symbol->bitmap.w, item.symbol->bitmap.h);
    case render::DrawItem::Kind::Slider: return placed(item, 0, 0, item.symbol->slider.w, item.symbol->slider.h);
    case render::DrawItem::Kind::Text: {
        const stage::TextDef& def = item.symbol->text;
        return placed(item, def.x, def.y, def.w, def.h);
    }
    }
    return {};
}

// The part of a box that lies on the 1280 x 720 stage.
Box onStage(Box b) {
    if (b.empty()) return b;
    b.x0 = std::max(b.x0, 0.0);
    b.y0 = std::max(b.y0, 0.0);
    b.x1 = std::min(b.x1, 1280.0);
    b.y1 = std::min(b.y1, 720.0);
    return b.empty() ? Box{} : b;
}

// How large a text of `size` points is drawn on the stage: the smaller of its two scales.
double drawnSize(const render::DrawItem& item, double size) {
    const render::Matrix& m = item.matrix;
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    return size * std::min(sx, sy);
}

bool isControl(const stage::Clip& clip) {
    if (clip.symbol->kind == stage::SymbolKind::Slider) return true;
    if (clip.symbol->kind == stage::SymbolKind::Text && clip.symbol->text.input) return true;
    return std::any_of(clip.handlers.begin(), clip.handlers.end(),
                       [](const stage::WiredHandler& h) { return h.type == stage::EventType::Click; });
}

struct Control {
    std::string path;
    stage::ClipId id;
    Box box;
};

// What one screen shows: its controls with their hit areas, and its texts with their sizes.
struct Measured {
    std::vector<Control> controls;
    std::vector<std::string> smallTexts;
    int texts = 0;
};

// The control that takes a tap on a thing owned by `owner`: the innermost clip around it
// (itself included) that answers taps; nullopt when none does.
std::optional<stage::ClipId> controlOf(stage::Stage& stage, stage::ClipId owner) {
    for (const stage::Clip* clip = stage.get(owner); clip; clip = stage.get(clip->parent))
        if (isControl(*clip)) return clip->self;
    return std::nullopt;
}

bool inside(stage::Stage& stage, stage::ClipId clip, stage::ClipId container) {
    for (const stage::Clip* c = stage.get(clip); c; c = stage.get(c->parent))
        if (c->self == container) return true;
    return false;
}

std::string pathOf(stage::Stage& stage, stage::ClipId id) {
    const std::string path = stage::ClipRef(&stage, id).path();
    return path.empty() ? "(root)" : path;
}

// Measures what the stage shows under `scope` (the root's path "" for the whole screen).
Measured measure(stage::Stage& stage, const std::string& scope, double smallestText = kSmallestText) {
    render::DisplayList list;
    render::buildDisplayList(stage, render::Matrix{}, list);
    const stage::ClipId scopeId = stage.at(scope).id();
    render::OutlineCache outlines;
    Measured out;
    for (const render::DrawItem& item : list.items) {
        if (!inside(stage, item.owner, scopeId)) continue;
        const render::ColorChain chain = list.chainOf(item);
        const bool seen = !chain.opacityOnly() || chain.opacity() > 0;
        if (item.kind == render::DrawItem::Kind::Text && seen && !onStage(hitBox(item, outlines)).empty()) {
            const stage::TextDef& def = item.symbol->text;
            // A text that is a clip of its own shows its clip's text (a field, or a line the
            // behaviour sets); one placed inside a clip shows what it was written with.
            const stage::Clip* owner = stage.get(item.owner);
            const std::string& shown = owner && owner->symbol == item.symbol ? owner->text : def.text;
            if (!shown.empty() || def.input) {
                ++out.texts;
                const double size = drawnSize(item, def.size);
                if (size < smallestText - 0.01) {
                    std::ostringstream line;
                    std::size_t cut = std::min<std::size_t>(shown.size(), 40);
                    while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
                    line << pathOf(stage, item.owner) << " \"" << shown.substr(0, cut) << "\" at " << std::lround(size * 10) / 10.0
                         << " px";
                    out.smallTexts.push_back(line.str());
                }
            }
        }
        // A control drawn fully transparent, or parked off the stage, is not one the learner
        // can see to aim at.
        if (item.passThrough || !seen) continue;
        const Box hit = onStage(hitBox(item, outlines));
        if (hit.empty()) continue;
        const std::optional<stage::ClipId> control = controlOf(stage, item.owner);
        if (!control) continue;
        auto found = std::find_if(out.controls.begin(), out.controls.end(), [&](const Control& c) { return c.id == *control; });
        if (found == out.controls.end()) {
            out.controls.push_back({pathOf(stage, *control), *control, {}});
            found = out.controls.end() - 1;
        }
        found->box.add(hit);
    }
    return out;
}

// Every shortfall of one screen, one line each.
std::vector<std::string> shortfalls(stage::Stage& stage, const Measured& m) {
    std::vector<std::string> problems;
    for (const std::string& text : m.smallTexts) problems.push_back("text " + text);
    for (const Control& c : m.controls) {
        if (std::min(c.box.w(), c.box.h()) < kSmallestTarget - 0.01)
            problems.push_back("control " + c.path + " takes taps on " + describe(c.box));
        // The renderer's own hit test at the middle of the hit area: another control or a
        // panel drawn over it would take the tap.
        const double cx = (c.box.x0 + c.box.x1) / 2, cy = (c.box.y0 + c.box.y1) / 2;
        const std::optional<stage::ClipId> hit = render::hitTest(stage, cx, cy);
        if (!hit || !inside(stage, *hit, c.id))
            problems.push_back("control " + c.path + " does not take a tap at its middle, " +
                               (hit ? pathOf(stage, *hit) : std::string("nothing")) + " does");
    }
    for (std::size_t i = 0; i < m.controls.size(); ++i)
        for (std::size_t j = i + 1; j < m.controls.size(); ++j) {
            const Control& a = m.controls[i];
            const Control& b = m.controls[j];
            if (inside(stage, a.id, b.id) || inside(stage, b.id, a.id)) continue;
            if (a.box.gap(b.box) < kLeastGap) {
                std::ostringstream line;
                line << "controls " << a.path << " and " << b.path << " lie " << std::lround(a.box.gap(b.box)) << " px apart"
                     << (a.box.overlaps(b.box) ? " (overlapping)" : "");
                problems.push_back(line.str());
            }
        }
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

void runUntilStill(CourseRun& run, std::string_view path, int limit = 600) {
    for (int i = 0; i < limit && run.playing(path); ++i) run.ticks(1);
}

// Paths as the screens list them, whether a subsystem names them whole or they are joined here.
std::vector<std::string> paths(std::initializer_list<std::string_view> all) { return {all.begin(), all.end()}; }

// A quiz question answered wrong, and two days gone by: review has an item due, and its
// opener shows once the conversation moves on.
void makeReviewDue(CourseRun& run) {
    run.click(root::kQuizOpener);
    runUntilStill(run, quiz::names::kPanel);
    run.at(quiz::names::inQuestions(quiz::names::answerField(1))).setText("xyz");
    run.click(quiz::names::inQuestions(quiz::names::checkButton(1)));
    run.click(quiz::names::kExitPath);
    for (int i = 0; i < 100 && run.frame(quiz::names::kPanel) != quiz::names::kPanelRest; ++i) run.ticks(1);
    run.platform().setWallClock(run.platform().wallClockSeconds() + 2 * 24 * 60 * 60);
    run.click(root::kNext);
}

// Lesson 7 role-played as Dad to its end, each of his lines given a second of quiet as its
// take: the run then offers the lines again.
void rolePlayToItsEnd(CourseRun& run) {
    namespace pn = practice::names;
    run.click(lessons::names::itemPath(7));
    run.ticks(2);
    run.click(pn::kRolePlayOpenerPath);
    run.click(pn::rolePlayPartPath(2));
    for (int i = 0; i < 20000 && run.at(pn::kRolePlayStatusPath).text() != pn::role::kDone; ++i) {
        if (run.at(pn::kRolePlayStatusPath).text() == pn::role::kYourLine) {
            run.click(std::string(pn::kSayItPath));
            run.platform().deliverMicBlock(std::vector<float>(44100, 0.0f));
            run.click(std::string(pn::kSayItPath));
            run.platform().finishBackgroundWork();
        }
        run.ticks(1);
    }
}

struct Screen {
    const char* name;
    std::string_view scope;  // the subtree measured; "" for the whole stage
    std::function<void(CourseRun&)> open;
    std::vector<std::string> mustShow;  // controls the screen must have measured
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"the main screen", "", [](CourseRun&) {},
         paths({root::kPlay, root::kStop, root::kPause, root::kNext, root::kPrevious, root::kTextToggle,
                root::kPaletteToggle, root::kDelayToggle, root::kVocabularyOpener, root::kGrammarOpener,
                root::kQuizOpener, root::kRecorderOpener, root::kAbout, root::kWebsite, root::kFacebook, root::kExit,
                root::kLessonMoviePrevious, root::kLessonMovieNext, volumeSliderPath(), lessons::names::itemPath(1),
                lessons::names::itemPath(10), transcript::names::kOpenerPath,
                std::string(practice::names::kRolePlayOpenerPath)})},
        {"the main screen with the palette and the pause selector open", "",
         [](CourseRun& run) {
             run.click(root::kPaletteToggle);
             run.click(root::kDelayToggle);
         },
         paths({root::kOrangeSwatch, root::kBlueSwatch, root::kWhiteSwatch, root::kDelayNextSetting,
                root::kDelayPreviousSetting})},
        // Over the main screen, with every button the card can show (Practise these only shows
        // when a take of the lesson was not well said).
        {"the main screen under a lesson's end card", "",
         [](CourseRun& run) {
             run.at(conversation::names::kConversation).stopAt(43);
             for (int i = 0; i < 600 && !run.visible(lesson_end::names::kCard); ++i) run.ticks(1);
             run.at(lesson_end::names::kPractisePath).show();
         },
         paths({lesson_end::names::kPractisePath, lesson_end::names::kNextLessonPath,
                lesson_end::names::kStopSettingPath, root::kPlay, root::kNext, lessons::names::itemPath(1),
                lessons::names::itemPath(10), root::kLessonMoviePrevious, root::kLessonMovieNext})},
        // Nothing tried: the note in "Practise these"'s place, the other buttons where they stand.
        {"a lesson's end card with nothing to practise", lesson_end::names::kCard,
         [](CourseRun& run) {
             run.at(conversation::names::kConversation).stopAt(43);
             for (int i = 0; i < 600 && !run.visible(lesson_end::names::kCard); ++i) run.ticks(1);
         },
         paths({lesson_end::names::kNextLessonPath, lesson_end::names::kStopSettingPath})},
        {"the conversation so far", transcript::names::kPanel,
         [](CourseRun& run) {
             run.at(conversation::names::kConversation).stopAt(10);
             run.click(transcript::names::kOpenerPath);
             runUntilStill(run, transcript::names::kPanel);
         },
         paths({transcript::names::kExitPath, transcript::names::kUpPath, transcript::names::rowPath(1),
                transcript::names::rowPath(6)})},
        {"the about panel", app::names::kAboutPanel,
         [](CourseRun& run) {
             run.click(root::kAbout);
             runUntilStill(run, app::names::kAboutPanel);
         },
         {aboutExitPath()}},
        {"the vocabulary panel", vocabulary::names::kPanel,
         [](CourseRun& run) {
             run.click(root::kVocabularyOpener);
             runUntilStill(run, vocabulary::names::kPanel);
         },
         paths({vocabulary::names::kExit})},
        {"the quiz", quiz::names::kPanel,
         [](CourseRun& run) {
             run.click(root::kQuizOpener);
             runUntilStill(run, quiz::names::kPanel);
         },
         paths({quiz::names::kExitPath})},
        {"the recorder", recorder::names::kPanel,
         [](CourseRun& run) {
             run.click(root::kRecorderOpener);
             runUntilStill(run, recorder::names::kPanel);
         },
         {recorderPath(recorder::names::kExit)}},
        {"a grammar topic, its first page", grammar::names::kSection,
         [](CourseRun& run) {
             run.click(root::kGrammarOpener);
             runUntilStill(run, grammar::names::kBoard);
             run.click(grammar::names::cardPath(grammar::names::kCards[5]));  // topic 1's card
             run.ticks(120);
             run.click(childPath(grammar::names::pagesPath(grammar::names::kTopics[0]), grammar::names::kStart));
             run.ticks(60);
         },
         {grammarExitPath(), childPath(grammar::names::pagesPath(grammar::names::kTopics[0]), grammar::names::kNext)}},
        {"the main screen with review items due", "", makeReviewDue, paths({review::names::kOpenerPath})},
        {"a review", review::names::kCardPath,
         [](CourseRun& run) {
             makeReviewDue(run);
             run.click(review::names::kOpenerPath);
         },
         paths({review::names::kKnewItPath, review::names::kAgainPath, review::names::kDonePath})},
        {"the role-play chooser, with the four speakers of lesson 7", practice::names::kRolePlayCardPath,
         [](CourseRun& run) {
             run.click(lessons::names::itemPath(7));
             run.ticks(2);
             run.click(practice::names::kRolePlayOpenerPath);
         },
         {practice::names::rolePlayPartPath(1), practice::names::rolePlayPartPath(4),
          std::string(practice::names::kRolePlayStopPath)}},
        {"a role-play waiting on the learner's line", practice::names::kRolePlayCardPath,
         [](CourseRun& run) {
             run.click(practice::names::kRolePlayOpenerPath);
             run.click(practice::names::rolePlayPartPath(1));
         },
         paths({practice::names::kRolePlayStopPath})},
        {"the end of a role-play, its lines offered again", practice::names::kRolePlayCardPath, rolePlayToItsEnd,
         paths({practice::names::kRolePlayAgainPath, practice::names::kRolePlayStopPath})},
        {"the grammar board", grammar::names::kSection,
         [](CourseRun& run) {
             run.click(root::kGrammarOpener);
             runUntilStill(run, grammar::names::kBoard);
         },
         {grammarExitPath(), grammar::names::cardPath(grammar::names::kCards[0])}},
    };
    return all;
}

TEST(TouchSizes, EveryScreenMeetsTheTextAndTargetSizesOfAPhone) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        CourseRun run;
        run.toMainScreen();
        run.click(root::kStop);
        screen.open(run);
        const Measured m = measure(run.stage(), std::string(screen.scope));
        std::set<std::string> measured;
        for (const Control& c : m.controls) measured.insert(c.path);
        for (const std::string& path : screen.mustShow) EXPECT_TRUE(measured.count(path)) << path << " is not measured on this screen";
        EXPECT_GT(m.texts, 0) << "no text measured";
        const std::vector<std::string> problems = shortfalls(run.stage(), m);
        EXPECT_TRUE(problems.empty()) << problems.size() << " shortfalls on " << screen.name << ":" << joined(problems);
    }
}

// Each lesson's role-play chooser: every speaker's name on its button on one line, as the
// window lays it out, so that no name is broken in two ("Shop assistant" of lesson 5).
TEST(TouchSizes, EachSpeakersNameInTheRolePlayChooserStaysOnOneLine) {
    namespace pn = practice::names;
    render::PangoTextEngine pango;
    int names = 0;
    for (int lesson = 1; lesson <= lessons::names::kLessonCount; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        CourseRun run;
        run.toMainScreen();
        run.click(root::kStop);
        run.click(lessons::names::itemPath(lesson));
        run.ticks(2);
        run.click(pn::kRolePlayOpenerPath);
        ASSERT_EQ(run.frame(pn::kRolePlayCardPath), pn::kRolePlayChooser);
        for (int part = 1; part <= pn::kRolePlayParts; ++part) {
            if (!run.visible(pn::rolePlayPartPath(part))) continue;
            const stage::ClipRef label = run.at(pn::rolePlayPartLabelPath(part));
            const stage::TextDef& def = label.symbol().text;
            const auto laid = pango.layOut(def, label.text());
            ++names;
            EXPECT_EQ(laid->lines().size(), 1u) << "\"" << label.text() << "\" on " << def.w << " px";
            EXPECT_LE(laid->logical().w, def.w) << label.text();
        }
    }
    EXPECT_GE(names, 24) << "two speakers a lesson, four in lessons 7 and 8";
}

struct ReadingTexts {
    const char* name;
    std::function<void(CourseRun&)> open;
    std::vector<std::string> scopes;  // every text drawn under each of these is measured
};

void openQuiz(CourseRun& run) {
    run.click(root::kQuizOpener);
    runUntilStill(run, quiz::names::kPanel);
}

const std::vector<ReadingTexts>& readingTexts() {
    static const std::vector<ReadingTexts> all = {
        {"the lesson tiles' numbers and names", [](CourseRun&) {},
         [] {
             std::vector<std::string> tiles;
             for (int lesson = 1; lesson <= lessons::names::kLessonCount; ++lesson)
                 tiles.push_back(lessons::names::itemPath(lesson));
             return tiles;
         }()},
        {"the Say it verdict",
         [](CourseRun& run) { run.at(practice::names::kSayItMessagePath).setText("Nearly! 3 of 5 words heard."); },
         {std::string(practice::names::kSayItMessagePath)}},
        {"the quiz's first question: its source, \"Answer: 1 word\", the context and the blanked line", openQuiz,
         {std::string(quiz::names::kQuestionsPath)}},
        {"the quiz's last question",
         [](CourseRun& run) {
             openQuiz(run);
             run.at(quiz::names::kQuestionsPath).stopAt(quiz::names::kLastQuestion);
         },
         {std::string(quiz::names::kQuestionsPath)}},
    };
    return all;
}

TEST(TouchSizes, TheTextsALearnerMustReadAreDrawnAtLeast22PixelsHigh) {
    for (const ReadingTexts& screen : readingTexts()) {
        SCOPED_TRACE(screen.name);
        CourseRun run;
        run.toMainScreen();
        run.click(root::kStop);
        screen.open(run);
        for (const std::string& scope : screen.scopes) {
            const Measured m = measure(run.stage(), scope, kSmallestReadingText);
            EXPECT_GT(m.texts, 0) << "no text measured under " << scope;
            EXPECT_TRUE(m.smallTexts.empty()) << m.smallTexts.size() << " texts below 22 px under " << scope << ":"
                                              << joined(m.smallTexts);
        }
    }
}

// Every text the package holds, on whatever frame or panel it stands: the size it is written
// with. Texts are placed at their own size (the screens above measure the placed size).
TEST(TouchSizes, EveryTextOfThePackageIsWrittenAtLeast18PixelsHigh) {
    std::vector<std::string> small;
    int texts = 0;
    for (const stage::Symbol& symbol : coursePackage().symbols) {
        if (symbol.kind != stage::SymbolKind::Text) continue;
        ++texts;
        if (symbol.text.size < kSmallestText)
            small.push_back(symbol.name + " \"" + symbol.text.text + "\" at " + std::to_string(symbol.text.size));
    }
    EXPECT_GT(texts, 300) << "the course's texts were not all found";
    EXPECT_TRUE(small.empty()) << small.size() << " texts below 18 px:" << joined(small);
}

// The measure itself: a control drawn too small, two controls too close and a small text are
// each named, so a passing screen is one that was truly measured.
TEST(TouchSizes, TheMeasureNamesWhatFallsShort) {
    CourseRun run;
    run.toMainScreen();
    Measured m = measure(run.stage(), "");
    ASSERT_GE(m.controls.size(), 2u);
    Control small = m.controls[0];
    small.box = Box{};
    small.box.add(10, 10);
    small.box.add(50, 200);
    Control near = m.controls[1];
    near.box = Box{};
    near.box.add(54, 10);
    near.box.add(200, 200);
    Measured probe;
    probe.controls = {small, near};
    probe.smallTexts = {"a caption at 13 px"};
    const std::string found = joined(shortfalls(run.stage(), probe));
    EXPECT_NE(found.find("control " + small.path + " takes taps on 40 x 190"), std::string::npos) << found;
    EXPECT_NE(found.find("lie 4 px apart"), std::string::npos) << found;
    EXPECT_NE(found.find("text a caption at 13 px"), std::string::npos) << found;
}

}  // namespace
}  // namespace course::testing
