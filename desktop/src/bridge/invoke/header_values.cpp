#include "bridge/invoke/header_values.hpp"

#include <algorithm>
#include <charconv>

#include "web/text_encoding.hpp"

namespace tovrel::bridge {
namespace {

constexpr std::string_view http_whitespace = " \t\r\n";

// The characters of an HTTP token, the only ones a type or subtype may hold.
bool is_token_char(char c) {
  const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (alphanumeric) return true;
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

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(http_whitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(http_whitespace) - first + 1);
}

}  // namespace

bool is_visible_ascii(std::string_view value) {
  return std::ranges::all_of(value, [](char c) { return c == '\t' || (c >= 32 && c <= 126); });
}

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> media_type_essence(std::string_view text) {
  text = trim(text);
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view type = text.substr(0, slash);
  const std::string_view subtype = trim(text.substr(slash + 1, text.find(';', slash) - slash - 1));
  if (!is_token(type) || !is_token(subtype)) return std::nullopt;
  return web::to_ascii_lower(std::string(type) + "/" + std::string(subtype));
}

}  // namespace tovrel::bridge
