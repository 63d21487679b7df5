// The learner's place, kept between runs in one small text file in the learner's data folder:
//
//   course-place 1
//   sentence 12
//   delay 3
//   color 0.996 0.478 0.082 1 0 0 0 0
//   text shown
//   volume 0.75
//   practice 1 0
//   lesson-end stop
//   heard 1 0 0 0 0 0 0 0 0 0
//   answer 3 a book
//   quiz 1 2 0 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
//   end
//
// The file comes from outside and is never trusted: its size is bounded, every line must be
// known, every value in its range and the file must run to its end line, or the whole file is
// refused (and set aside by the caller).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "behaviour/learner_record.h"
#include "course_facts.h"
#include "stage/symbol.h"

namespace practice {

inline constexpr std::string_view kProfileFile = "place.txt";
inline constexpr std::size_t kProfileLimit = 4096;
inline constexpr int kLessons = course_facts::kLessons;
// The quiz's answer fields are numbered by their question's frame: 1 to 21 but 11 (the
// half-way page has none).
inline constexpr int kQuizQuestions = course_facts::kQuizFrames;
// An answer is as long as a quiz field holds at most, in bytes of UTF-8.
inline constexpr std::size_t kLongestAnswer = 4 * 32;

struct Place {
    int sentence = 1;       // the sentence last shown, 1 to the course's last
    int delayFrame = 1;     // the delay selector's frame, 1 to its last
    stage::ColorTransform color;  // the sentence text's colour
    bool textShown = true;
    double volume = 1;      // 0 to 1
    bool repeatPause = false;
    bool loop = false;
    // "Stop at each lesson's end"; written only when on, so a place that never had it reads
    // and writes as before.
    bool stopAtLessonEnd = false;
    std::array<bool, kLessons> heard{};  // lessons heard to their end
    std::array<std::string, kQuizQuestions> answers;  // by field number - 1; no control characters
    // The quiz's marks, by question frame - 1 (0 unjudged, 1 right, 2 wrong, 3 shown); a place
    // kept before the quiz had marks has none.
    std::array<behaviour::QuizMark, kQuizQuestions> quiz{};

    bool operator==(const Place&) const = default;
};

// Limits the reader holds values to: the course's sentences and the selector's frames.
struct PlaceLimits {
    int sentences = course_facts::kSentences;
    int delayFrames = 5;
};

// Whether an answer can be kept: short enough, and with no control characters (a line break
// would end it).
bool answerFits(std::string_view answer);

std::string formatPlace(const Place& place);
// nullopt when the text is not a whole, valid place.
std::optional<Place> readPlace(std::string_view text, const PlaceLimits& limits);

}  // namespace practice
