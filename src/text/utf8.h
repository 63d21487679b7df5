// UTF-8 as the course reads and writes it: where a character's bytes end, and text made safe
// to show in a message or a JSON answer whatever bytes a file or a learner gave it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// How much of a quoted input a message shows.
inline constexpr std::size_t kExcerptBytes = 200;

// The length of the well-formed UTF-8 sequence that starts at `text[at]` (1 to 4), or 0 when
// none does there: a stray continuation byte, a cut sequence, an overlong form, a surrogate,
// or a code point past U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at);

// `text` with each byte that starts no well-formed sequence replaced by U+FFFD and each
// control character but tab shown as \xNN, so that a message that quotes it stays readable.
std::string shown(std::string_view text);

// `text` as shown() shows it, but of a text longer than `most` bytes only its first characters
// within them, followed by "... (N bytes)": a message that quotes a line of megabytes stays a
// line that can be read.
std::string shownExcerpt(std::string_view text, std::size_t most = kExcerptBytes);

// `text` with each byte that starts no well-formed sequence replaced by U+FFFD; nothing else
// changes.
std::string wellFormed(std::string_view text);

}  // namespace text
