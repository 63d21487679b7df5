// What the learner reads: each section of the vocabulary panel, open, shows its own lesson's
// title, words and examples as the vocabulary table lists them and nothing of another
// lesson's, and shows nothing while closed; each lesson tile names its lesson.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "course/expected_sections.h"

namespace course::testing {
namespace {

// The rows of a table file of the package, by its columns; quoted cells are not used here.
std::vector<std::vector<std::string>> tableRows(const std::string& file) {
    std::ifstream in(std::string(COURSE_SOURCE_DIR "/course/tables/") + file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Every string that `symbol` shows on `frame`, through the clips it places (on their frame 1).
void collectTexts(const stage::Symbol& symbol, int frame, std::multiset<std::string>& texts) {
    if (symbol.kind == stage::SymbolKind::Text) texts.insert(symbol.text.text);
    for (const stage::Placement& placement : symbol.placements)
        if (placement.span.contains(frame) && placement.symbol) collectTexts(*placement.symbol, 1, texts);
}

std::multiset<std::string> textsOn(std::string_view symbolName, int frame) {
    std::multiset<std::string> texts;
    const stage::Symbol* symbol = coursePackage().symbol(symbolName);
    if (symbol) collectTexts(*symbol, frame, texts);
    return texts;
}

TEST(ShownContent, EachOpenSectionShowsItsLessonsTitleWordsAndExamplesOnly) {
    const auto vocabulary = tableRows("vocabulary.tsv");
    const auto lessons = tableRows("lessons.tsv");
    ASSERT_EQ(lessons.size(), 10u);
    for (const ExpectedSection& section : kExpectedSections) {
        SCOPED_TRACE("lesson " + std::to_string(section.lesson));
        const std::multiset<std::string> shown = textsOn(vocabulary::names::kPanel, section.open);
        EXPECT_EQ(shown.count(lessons[section.lesson - 1][1]), 1u) << "its title";
        std::size_t words = 0;
        for (const auto& row : vocabulary) {
            const bool own = std::stoi(row[0]) == section.lesson;
            words += own ? 1 : 0;
            if (own) {
                EXPECT_EQ(shown.count(row[1]), 1u) << row[1];
                EXPECT_EQ(shown.count(row[2]), 1u) << row[2];
            } else if (shown.count(row[2]) != 0) {
                ADD_FAILURE() << "lesson " << row[0] << "'s example \"" << row[2] << "\" in this section";
            }
        }
        EXPECT_GE(words, 8u) << "a section lists the lesson's words";
        for (const int closed : {section.rest, section.back})
            EXPECT_TRUE(textsOn(vocabulary::names::kPanel, closed).empty())
                << "frame " << closed << " shows the panel closed";
    }
}

TEST(ShownContent, EachLessonTileShowsItsNumberAndTheLessonsName) {
    const auto lessons = tableRows("lessons.tsv");
    for (const auto& row : lessons) {
        SCOPED_TRACE(row[1]);
        const std::string number = row[0];
        const std::string name = row[1].substr(row[1].find(": ") + 2);
        const std::multiset<std::string> shown = textsOn("lesson" + number, 1);
        EXPECT_EQ(shown, (std::multiset<std::string>{number, name}));
    }
}

}  // namespace
}  // namespace course::testing
