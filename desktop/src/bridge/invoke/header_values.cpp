/*
 * Reads header text strictly: a number or a media type is accepted only when the whole of it fits
 * the form, and otherwise the result is empty.
 */
#include "bridge/invoke/header_values.hpp"

#include <algorithm>
#include <charconv>

#include "base/ascii.hpp"

namespace tovrel::bridge {
namespace {

// The characters of an HTTP token, the only ones a type or subtype may hold.
bool is_token_char(char c) {
  if (is_ascii_alphanumeric(c)) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~': return true;
    default: return false;
  }
}

bool is_token(std::string_view text) { return !text.empty() && std::ranges::all_of(text, is_token_char); }

}  // namespace

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text) {
  // A single plus is removed, so "++4" still holds one and fails the digit test.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::ranges::all_of(text, is_ascii_digit)) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "4294967296" is all digits and gets this far, but from_chars reports it out of range.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "Text/HTML;charset=utf-8" gives "text/html"; "html" has no slash and gives nothing.
std::optional<std::string> media_type_essence(std::string_view text) {
  text = trim(text, http_whitespace);
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view type = text.substr(0, slash);
  // For "text/html;q=1" the slash is at 4 and the semicolon at 9, so 9 - 4 - 1 = 4 characters are
  // taken. Without a semicolon find gives npos, and substr cuts the huge count to the rest of the
  // text.
  const std::string_view subtype = trim(text.substr(slash + 1, text.find(';', slash) - slash - 1), http_whitespace);
  if (!is_token(type) || !is_token(subtype)) return std::nullopt;
  return to_ascii_lower(std::string(type) + "/" + std::string(subtype));
}

}  // namespace tovrel::bridge
