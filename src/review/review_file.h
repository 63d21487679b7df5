// The review items, kept between runs in a file of their own beside the learner's place:
//
//   course-review 1
//   item s 12 1 1 2360 1800000000 1 1799913600:1t 1800000000:4
//   item q 3 0 1 2500 1800000000 1 1800000000:0
//   end
//
// Each item line: kind (s a sentence, q a quiz question), number, SM-2 repetitions, interval in
// days, easiness x 1000, the last answer's time, whether it was ever found hard, then its
// answers as time:quality, oldest first, a take's answer marked with a t after its quality
// (a file without marks, from before takes were told apart, reads as taps). The file comes
// from outside and is never trusted: its size is bounded, every value must be in its range, no
// item twice, and it must run to its end line, or the whole file is refused (and set aside by
// the caller).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "review/items.h"

namespace review {

inline constexpr std::string_view kReviewFile = "review.txt";
// Every sentence and question with all its answers fits well within this.
inline constexpr std::size_t kReviewFileLimit = 96 * 1024;

std::string formatReview(const ReviewBook& book);
// nullopt when the text is not a whole, valid set of items.
std::optional<ReviewBook> readReview(std::string_view text);

}  // namespace review
