#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrel::bridge::utf8 {

inline constexpr char32_t replacement_character = 0xFFFD;

// Reads the code point at `at` and moves `at` past it. A malformed sequence
// reads as U+FFFD and consumes only its first byte, so decoding always
// advances and never reads past the end.
char32_t next_code_point(std::string_view text, std::size_t& at);

// The text with every malformed byte replaced by U+FFFD.
std::string to_valid(std::string_view text);

}  // namespace tovrel::bridge::utf8
