#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrel::web {

// Replaces every "%" followed by two hex digits with the byte they name; any
// other "%" stays as it is. The result is raw bytes and may not be UTF-8.
std::string percent_decode(std::string_view text);

// Returns bytes as UTF-8 text, each ill-formed sequence (maximal subpart)
// replaced by U+FFFD, so that the result is always valid UTF-8.
std::string to_valid_utf8(std::string_view bytes);

// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Reads the character at bytes[at] and moves at past it. An ill-formed
// sequence gives nothing and moves at past the same maximal subpart that
// to_valid_utf8 replaces, so reading always advances.
std::optional<char32_t> next_code_point(std::string_view bytes, std::size_t& at);

}  // namespace tovrel::web
