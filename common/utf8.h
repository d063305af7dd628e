#pragma once

#include <cstddef>
#include <string_view>

namespace vesmira {

// The byte order mark some editors put before UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence of 2 to 4 bytes at `p`, of
// which `left` bytes are there; 0 when there is none: a stray or missing
// continuation byte, an overlong form, a surrogate or a code above U+10FFFF.
std::size_t utf8SequenceLength(const unsigned char* p, std::size_t left);

// Whether a text is valid UTF-8 throughout.
bool isUtf8(std::string_view text);

}  // namespace vesmira
