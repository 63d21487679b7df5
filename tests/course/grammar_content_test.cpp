// What the grammar section's content must hold for its behaviour: every page label of a
// narration clip between the turning frames it belongs to, and the check that names a label
// or a narration row that breaks this.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "scratch_name.h"
#include "course/grammar_run.h"
#include "course/package_check.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// A step by hand to a page sends its clip to the page's label; on or past a turning frame the
// page would turn again at once, or narrate the wrong page.
TEST(GrammarContent, EveryPageLabelLiesBetweenTheTurningFramesOfItsPage) {
    const content::Package& package = coursePackage();
    for (const ClipFacts& clip : narrationClips()) {
        SCOPED_TRACE(clip.name);
        const stage::Symbol* symbol = package.symbol(clip.name);
        ASSERT_NE(symbol, nullptr);
        EXPECT_GE(symbol->frameCount, clip.end);
        for (int page = clip.firstPage + 1; page <= clip.lastPage; ++page) {
            const std::size_t i = static_cast<std::size_t>(page - clip.firstPage);
            const int after = clip.turns[i - 1];
            const int before = i < clip.turns.size() ? clip.turns[i] : clip.end;
            const auto frame = symbol->frameOfLabel(pageLabel(clip, page));
            ASSERT_TRUE(frame.has_value()) << pageLabel(clip, page);
            EXPECT_GT(*frame, after) << pageLabel(clip, page);
            EXPECT_LT(*frame, before) << pageLabel(clip, page);
        }
    }
}

TEST(GrammarContent, EachTopicHasATitlePageAndItsPages) {
    for (int topic = 1; topic <= 6; ++topic) {
        const stage::Symbol* pages = coursePackage().symbol("gramar" + std::to_string(topic));
        ASSERT_NE(pages, nullptr) << topic;
        EXPECT_EQ(pages->frameCount, pageCount(topic) + 1) << topic;
    }
}

// A copy of the course package with one line of a file rewritten.
class EditedCourse {
public:
    EditedCourse() : folder_(fs::path(::testing::TempDir()) / ::testing::scratchName("grammar-course")) {
        fs::remove_all(folder_);
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
    }
    ~EditedCourse() { fs::remove_all(folder_); }

    // In the first line of `file` that starts with `start`, `from` becomes `to`; an empty
    // `from` takes the line out. False when no line starts so.
    bool edit(const std::string& file, const std::string& start, const std::string& from, const std::string& to) {
        std::ifstream in(folder_ / file);
        std::string text, line;
        bool done = false;
        while (std::getline(in, line)) {
            if (!done && line.starts_with(start)) {
                done = true;
                if (from.empty()) continue;
                const std::size_t at = line.find(from);
                if (at != std::string::npos) line.replace(at, from.size(), to);
            }
            text += line + "\n";
        }
        in.close();
        std::ofstream(folder_ / file) << text;
        return done;
    }

    std::string problems() {
        const content::Package package = content::loadPackage(folder_);
        std::string all;
        for (const content::Problem& problem : checkPackage(package))
            all += problem.where.file + ":" + std::to_string(problem.where.line) + ": " + problem.message + "\n";
        return all;
    }

private:
    fs::path folder_;
};

TEST(GrammarContent, TheCheckNamesAMisplacedLabelAndANarrationRowThatDisagrees) {
    struct Case {
        const char* name;
        const char* file;
        const char* start;  // the line edited
        const char* from;   // what of it changes, or "" to take it out
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"a label on its turning frame", "generated/grammar.scene", "  label 5538 \"l2\"", "5538", "5536",
         "grammar needs label \"l2\" of `l3` after frame 5536 and before frame 7939, not on 5536"},
        {"a label past the next turning frame", "generated/grammar.scene", "  label 5538 \"l2\"", "5538", "8000",
         "grammar needs label \"l2\" of `l3` after frame 5536 and before frame 7939, not on 8000"},
        {"a row ending on the wrong frame", "generated/segments-grammar.tsv", "l3\t4\t", "\t13314\t", "\t13000\t",
         "last: page 4 ends on frame 13314"},
        {"a row with the wrong label", "generated/segments-grammar.tsv", "l6\t3\t", "\tl2\t", "\tl3\t",
         "label: page 3 starts at \"l2\""},
        {"a page without its row", "generated/segments-grammar.tsv", "l5\t6\t", "", "",
         "grammar needs a row for page 6 of `l5`"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EditedCourse course;
        ASSERT_TRUE(course.edit(k.file, k.start, k.from, k.to));
        const std::string problems = course.problems();
        EXPECT_NE(problems.find(k.message), std::string::npos) << problems;
    }
}

}  // namespace
}  // namespace course::testing
