// The lines the practice tools write under the progress (Say it's message, the note on the
// learner's place) stand beside the row of controls. Each of their texts must fit its box when
// laid out as the painters lay it out, and no control may stand over any of its words: a
// control drawn over a line hides it, and one under it would take the taps meant for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "course/course_run.h"
#include "practice/names.h"
#include "render/display_list.h"
#include "render/hit_test.h"
#include "render/text_engine.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

namespace pn = practice::names;

struct StatusLine {
    std::string_view path;
    std::vector<std::string_view> texts;  // the longest each line is given
};

const std::vector<StatusLine>& statusLines() {
    static const std::vector<StatusLine> all = {
        {pn::kSayItMessagePath,
         {pn::say::kRecording, pn::say::kJudging, pn::say::kNoMicrophone, pn::say::kNoPermission,
          pn::say::kAskPermission, pn::say::kCannotListen, "Nearly! 10 of 12 words heard.",
          "Try again: 10 of 12 words heard.", "Well said! 12 of 12 words heard."}},
        {pn::kNotePath, {pn::kCannotKeepNote, pn::kUnreadablePlaceNote}},
    };
    return all;
}

bool answersTaps(const stage::Clip& clip) {
    return std::any_of(clip.handlers.begin(), clip.handlers.end(),
                       [](const stage::WiredHandler& h) { return h.type == stage::EventType::Click; });
}

// The control a tap at the point reaches, or "" when it reaches none.
std::string controlAt(stage::Stage& stage, double x, double y) {
    const std::optional<stage::ClipId> hit = render::hitTest(stage, x, y);
    for (const stage::Clip* clip = hit ? stage.get(*hit) : nullptr; clip; clip = stage.get(clip->parent))
        if (answersTaps(*clip)) return stage::ClipRef(&stage, clip->self).path();
    return "";
}

TEST(StatusLines, EachTextFitsItsBoxAndNoControlStandsOverItsWords) {
    for (const StatusLine& line : statusLines()) {
        for (const std::string_view text : line.texts) {
            SCOPED_TRACE(std::string(line.path) + ": \"" + std::string(text) + "\"");
            CourseRun run;
            run.toMainScreen();
            run.click(root::kStop);
            run.at(line.path).setText(std::string(text));
            run.ticks(1);

            render::DisplayList list;
            render::buildDisplayList(run.stage(), render::Matrix{}, list);
            const stage::ClipId owner = run.at(line.path).id();
            const auto item = std::find_if(list.items.begin(), list.items.end(), [&](const render::DrawItem& i) {
                return i.owner == owner && i.kind == render::DrawItem::Kind::Text;
            });
            ASSERT_NE(item, list.items.end()) << "the line is not drawn";
            const stage::TextDef& def = item->symbol->text;
            const auto layout = render::textEngine().layOut(def, std::string(text));
            const render::TextBox all = layout->logical();
            EXPECT_LE(all.h, def.h + 0.5) << layout->lines().size() << " lines need " << all.h << " px of " << def.h;
            EXPECT_LE(all.x + all.w, def.w + 0.5) << "a line runs out of its box";

            // Points across every line's ink, from its left edge to its right, at mid-height.
            std::vector<std::string> covered;
            for (const render::TextLine& l : layout->lines()) {
                for (double f = 0; f <= 1.0; f += 0.05) {
                    double x = def.x + l.logical.x + f * l.logical.w;
                    double y = def.y + l.logical.y + l.logical.h / 2;
                    item->matrix.apply(x, y);
                    const std::string control = controlAt(run.stage(), x, y);
                    if (!control.empty() && std::find(covered.begin(), covered.end(), control) == covered.end())
                        covered.push_back(control);
                }
            }
            std::ostringstream names;
            for (const std::string& c : covered) names << " " << c;
            EXPECT_TRUE(covered.empty()) << "controls over the line:" << names.str();
        }
    }
}

}  // namespace
}  // namespace course::testing
