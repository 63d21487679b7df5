// The kept place's file: written and read back alike, and anything else refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/profile.h"

namespace practice {
namespace {

TEST(PlaceFile, APlaceReadsBackAsItWasWritten) {
    Place place;
    place.sentence = 187;
    place.delayFrame = 3;
    place.color = {0.996, 0.478, 0.082, 1, 0, 0, 0, 0};
    place.textShown = false;
    place.volume = 0.3;
    place.repeatPause = true;
    place.stopAtLessonEnd = true;
    place.heard[0] = place.heard[9] = true;
    place.answers[0] = "study ";
    place.answers[4] = "  two  blanks";
    place.answers[20] = "Café";
    place.quiz[0] = behaviour::QuizMark::Right;
    place.quiz[1] = behaviour::QuizMark::Wrong;
    place.quiz[20] = behaviour::QuizMark::Revealed;
    EXPECT_EQ(readPlace(formatPlace(place), {}), place);
    // An answer that cannot be kept whole is left out, never cut.
    Place broken;
    broken.answers[2] = "two\nlines";
    broken.answers[3] = std::string(kLongestAnswer + 1, 'x');
    EXPECT_EQ(readPlace(formatPlace(broken), {}), Place{});
    const Place defaults;
    EXPECT_EQ(readPlace(formatPlace(defaults), {}), defaults);
    // "Stop at each lesson's end" off is written as nothing at all: a place that never had the
    // setting is the same file as before it existed.
    EXPECT_EQ(formatPlace(defaults).find("lesson-end"), std::string::npos) << formatPlace(defaults);
    EXPECT_NE(formatPlace(place).find("\nlesson-end stop\n"), std::string::npos) << formatPlace(place);
    // Lines may come in any order, and a missing one keeps its default.
    EXPECT_EQ(readPlace("course-place 1\nvolume 0.5\nsentence 9\nend\n", {})->sentence, 9);
    EXPECT_EQ(readPlace("course-place 1\r\n\r\nsentence 9\r\nend", {})->delayFrame, 1);
}

TEST(PlaceFile, AnythingButAWholeValidPlaceIsRefused) {
    const std::string h = "course-place 1\n";
    const std::string good = formatPlace(Place{});
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no header", "sentence 3\nend\n"},
        {"a newer version", "course-place 2\nsentence 3\n"},
        {"truncated in its header", good.substr(0, 8)},
        {"sentence 0", h + "sentence 0\n"},
        {"beyond the last sentence", h + "sentence 303\n"},
        {"not a number", h + "sentence twelve\n"},
        {"trailing junk", h + "sentence 12x\n"},
        {"two values", h + "sentence 1 2\n"},
        {"a line twice", h + "sentence 1\nsentence 2\n"},
        {"an unknown line", h + "theme dark\n"},
        {"delay beyond the selector", h + "delay 6\n"},
        {"volume above full", h + "volume 1.5\n"},
        {"volume not finite", h + "volume nan\n"},
        {"colour with seven values", h + "color 1 1 1 1 0 0 0\n"},
        {"colour offset out of range", h + "color 1 1 1 1 300 0 0 0\n"},
        {"colour negative multiplier", h + "color -1 1 1 1 0 0 0 0\n"},
        {"text neither shown nor hidden", h + "text maybe\n"},
        {"a flag that is not one", h + "practice 2 0\n"},
        {"lesson end other than stop", h + "lesson-end go\n"},
        {"lesson end twice", h + "lesson-end stop\nlesson-end stop\n"},
        {"heard for nine lessons", h + "heard 1 1 1 1 1 1 1 1 1\n"},
        {"binary noise", h + std::string("\x01\xff\x7f", 3) + "\n"},
        {"too large", h + std::string(kProfileLimit, '\n')},
        {"answer to no question", h + "answer 22 yes\n"},
        {"answer on the half-way page", h + "answer 11 yes\n"},
        {"answer with no number", h + "answer yes\n"},
        {"empty answer", h + "answer 3 \n"},
        {"answer twice", h + "answer 3 a\nanswer 3 b\n"},
        {"answer with a control character", h + "answer 3 a\tb\n"},
        {"answer too long", h + "answer 3 " + std::string(kLongestAnswer + 1, 'x') + "\n"},
        {"quiz marks for twenty frames", h + "quiz 1 1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1\n"},
        {"a quiz mark that is none", h + "quiz 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"},
        {"a mark on the half-way page", h + "quiz 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0\n"},
    };
    for (const auto& [why, text] : cases) EXPECT_FALSE(readPlace(text + "end\n", {})) << why;
    // A file cut short anywhere is refused, even where the cut leaves a valid-looking number.
    for (std::size_t cut = 0; cut + 1 < good.size(); ++cut) EXPECT_FALSE(readPlace(good.substr(0, cut), {})) << cut;
    EXPECT_FALSE(readPlace(good + "sentence 3\n", {})) << "a line after the end";
    EXPECT_FALSE(readPlace(h + "sentence 3\n", {})) << "no end line";
}

}  // namespace
}  // namespace practice
