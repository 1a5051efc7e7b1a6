#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one place the host classifies, lowers and compares ASCII text. Header
// names, schemes, protocol tokens and "attachment" are decided with these, so
// they take A to Z only and no locale can change what a token means.
namespace tovrel {

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_ascii_upper_alpha(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_ascii_lower_alpha(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_ascii_alpha(char c) { return is_ascii_upper_alpha(c) || is_ascii_lower_alpha(c); }
constexpr bool is_ascii_alphanumeric(char c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
constexpr bool is_ascii_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Space to tilde: what prints, without the controls and DEL.
constexpr bool is_ascii_printable(char c) { return c >= ' ' && c <= '~'; }

// The value of a hex digit of either case, nothing for any other character.
constexpr std::optional<std::uint8_t> hex_digit_value(char c) {
  if (is_ascii_digit(c)) return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// The upper-case hex digit for a value of 0 to 15, as percent-encoding writes it.
constexpr char upper_hex_digit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

constexpr char to_ascii_lower(char c) { return is_ascii_upper_alpha(c) ? static_cast<char>(c - 'A' + 'a') : c; }
std::string to_ascii_lower(std::string_view text);

constexpr bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return to_ascii_lower(x) == to_ascii_lower(y); });
}

// The sets a trim names, since each protocol means its own white space.
// HTTP's: tab, line feed, carriage return and space.
inline constexpr std::string_view http_whitespace = " \t\n\r";
// ASCII white space as web formats read it: HTTP's and form feed.
inline constexpr std::string_view ascii_whitespace = " \t\n\f\r";
// Every C0 control and space, which a URL parser strips from either end.
inline constexpr std::string_view c0_control_or_space{
    "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F ",
    33};

// Text without the members of set at either end.
constexpr std::string_view trim(std::string_view text, std::string_view set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(set) - first + 1);
}

}  // namespace tovrel
