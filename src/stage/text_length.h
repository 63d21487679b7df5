// Text lengths in characters (UTF-8 code points), the unit in which a field's limit is set:
// a character is a byte that does not continue a multi-byte sequence, with the bytes that
// continue it, so a cut never splits a well-formed character.
#pragma once

#include <cstddef>
#include <string_view>

namespace stage {

std::size_t characterCount(std::string_view text);
// How many bytes the first `characters` characters of `text` take (all of it when shorter).
std::size_t bytesOfCharacters(std::string_view text, std::size_t characters);

}  // namespace stage
