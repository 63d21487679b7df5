// The times `narrate` keeps beside each narrated sentence: every spoken word with its start
// and end in seconds from the start of the sentence's speech. The file comes from outside the
// package and is read as untrusted: bounded, every row checked, a faulty file yields nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

struct SpokenWord {
    std::string word;  // as the synthesiser names it: lower case, no punctuation
    double start = 0;
    double end = 0;
};

// Larger word files than this are not narration: a sentence holds a few dozen words.
inline constexpr std::size_t kWordFileLimit = 64 * 1024;
inline constexpr std::size_t kMostWords = 400;
inline constexpr double kLongestSpeechSeconds = 600;

// The words of a `.words` file: comment lines (#) and the header row are passed over; nullopt
// when any row is faulty (not three cells, a time that does not read, runs backwards or
// beyond a speech's length), so a damaged file never leads the eye astray.
std::optional<std::vector<SpokenWord>> readWordTimes(std::string_view text);

}  // namespace practice
