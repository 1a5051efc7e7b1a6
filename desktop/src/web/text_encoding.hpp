#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrel::web {

// Lowers A to Z only, so that no locale changes what a protocol token means.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string to_ascii_lower(std::string_view text);

// Replaces every "%" followed by two hex digits with the byte they name; any
// other "%" stays as it is. The result is raw bytes and may not be UTF-8.
std::string percent_decode(std::string_view text);

// Returns bytes as UTF-8 text, each ill-formed sequence (maximal subpart)
// replaced by U+FFFD, so that the result is always valid UTF-8.
std::string to_valid_utf8(std::string_view bytes);

// Reads the character at bytes[at] and moves at past it. An ill-formed
// sequence gives nothing and moves at past the same maximal subpart that
// to_valid_utf8 replaces, so reading always advances.
std::optional<char32_t> next_code_point(std::string_view bytes, std::size_t& at);

}  // namespace tovrel::web
