/*
 * Percent-encodes URL components and turns the host text of a URL into one normal spelling, so
 * hosts can be compared as plain strings. parse_host picks the route: bracketed input goes through
 * parse_ipv6 and serialize_ipv6, a special scheme's host through parse_domain, and the rest
 * through parse_opaque_host. A domain is percent-decoded, checked and lower-cased before
 * ends_in_a_number decides whether it has to be an IPv4 address. Refused input comes back as
 * nothing, and the only shared data are character tables fixed at compile time.
 */
#include "web/url_parts.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "base/ascii.hpp"
#include "web/text_encoding.hpp"

namespace tovrel::web::url_parts {
namespace {

// A set of ASCII characters answered by one table lookup: every page call
// parses its Origin, and a search of the set per character showed up first
// in its profile.
class AsciiSet {
 public:
  // The cast keeps bytes above 0x7F, which are negative where char is signed, from indexing
  // outside the 256 entries.
  constexpr explicit AsciiSet(std::string_view members) {
    for (const char c : members) members_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(char c) const { return members_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> members_{};
};

constexpr AsciiSet fragment_set(" \"<>`");
constexpr AsciiSet query_set(" \"#<>");
constexpr AsciiSet special_query_set(" \"#<>'");
constexpr AsciiSet path_set(" \"#<>?^`{}");
constexpr AsciiSet userinfo_set(" \"#<>?^`{}/:;=@[\\]|");
// NUL is tested apart in is_forbidden_host_char, because a string_view made from a literal ends at
// the first NUL and could not carry it here.
constexpr AsciiSet forbidden_host_set("\t\n\r #/:<>?@[\\]^|");

// '%' is in none of the sets, so text that already holds "%20" keeps it instead of becoming
// "%2520".
bool needs_encoding(unsigned char c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E) {
    return true;
  }
  const char ch = static_cast<char>(c);
  switch (set) {
    case EncodeSet::C0Control: return false;
    case EncodeSet::Fragment: return fragment_set.contains(ch);
    case EncodeSet::Query: return query_set.contains(ch);
    case EncodeSet::SpecialQuery: return special_query_set.contains(ch);
    case EncodeSet::Path: return path_set.contains(ch);
    case EncodeSet::Userinfo: return userinfo_set.contains(ch);
  }
  return true;
}

bool is_forbidden_host_char(char c) { return c == '\0' || forbidden_host_set.contains(c); }

// Applied after percent-decoding, so a '%' found here is one that decoding left in the text, and
// the host is refused.
bool is_forbidden_domain_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return is_forbidden_host_char(c) || byte < 0x20 || c == '%' || byte == 0x7F;
}

// Returns at least one part, even for empty text, so callers may use back() unchecked. "a.b."
// gives "a", "b" and an empty part.
std::vector<std::string_view> split_on_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

// One dotted part of an IPv4 address: decimal, 0x-prefixed hex or 0-prefixed
// octal, as browsers have always read them. Values beyond 32 bits saturate,
// which the caller refuses anyway.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view part) {
  if (part.empty()) return std::nullopt;
  unsigned radix = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    radix = 16;
    part.remove_prefix(2);
  } else if (part.size() >= 2 && part[0] == '0') {
    // "010" reads as 8 and "08" is refused, while a lone "0" stays decimal because the prefix
    // needs a second character.
    radix = 8;
    part.remove_prefix(1);
  }
  // Digits are not required after the hex prefix: "0x" alone counts as 0.
  std::uint64_t value = 0;
  for (const char c : part) {
    const auto digit = hex_digit_value(c);
    if (!digit || *digit >= radix) return std::nullopt;
    value = value * radix + *digit;
    // 2^33 times 16 plus a digit stays far below 2^64, so the value cannot wrap round to a small
    // one however many digits follow.
    if (value > 0xFFFFFFFFu) value = std::uint64_t{1} << 33;
  }
  return value;
}

// Ignores one trailing dot. A last part made only of digits counts even when it is no valid
// number, so "a.09" goes on to parse_ipv4 and is refused instead of passing as a domain. "a.0x1f"
// counts through parse_ipv4_number.
bool ends_in_a_number(std::string_view domain) {
  auto parts = split_on_dots(domain);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const auto last = parts.back();
  if (!last.empty() && std::ranges::all_of(last, is_ascii_digit)) return true;
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view domain) {
  auto parts = split_on_dots(domain);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (const auto part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  const auto leading = numbers.size() - 1;
  if (numbers.back() >= (std::uint64_t{1} << (8 * (4 - leading)))) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i < leading; ++i) address += numbers[i] << (8 * (3 - i));

  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift != 0) out += '.';
  }
  return out;
}

using Ipv6Pieces = std::array<std::uint16_t, 8>;

// Reads the dotted IPv4 tail of an IPv6 address into two pieces.
bool parse_embedded_ipv4(std::string_view text, Ipv6Pieces& pieces, std::size_t& index) {
  // Four bytes take two pieces, so the tail can start at piece 6 at the latest.
  if (index > 6) return false;
  std::size_t numbers_seen = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (numbers_seen > 0) {
      // Text after the fourth number is refused here, before a piece past the end could be
      // written.
      if (text[pos] != '.' || numbers_seen >= 4) return false;
      ++pos;
    }
    if (pos >= text.size() || !is_ascii_digit(text[pos])) return false;
    std::optional<unsigned> piece;
    while (pos < text.size() && is_ascii_digit(text[pos])) {
      const auto digit = static_cast<unsigned>(text[pos] - '0');
      if (piece == 0u) return false;  // no leading zeros
      piece = piece.value_or(0) * 10 + digit;
      if (*piece > 255) return false;
      ++pos;
    }
    // Two numbers share a piece, high byte first: 192 then 168 give 192 * 256 + 168 = 0xC0A8.
    // index moves on after the second and the fourth number.
    pieces[index] = static_cast<std::uint16_t>(pieces[index] * 0x100 + *piece);
    ++numbers_seen;
    if (numbers_seen == 2 || numbers_seen == 4) ++index;
  }
  return numbers_seen == 4;
}

// Fills pieces from the left while index counts those taken. "::" takes one itself, so it must
// stand for at least one zero piece; compress remembers the piece after it, and a second "::" is
// refused.
std::optional<Ipv6Pieces> parse_ipv6(std::string_view text) {
  Ipv6Pieces pieces{};
  std::size_t index = 0;
  std::optional<std::size_t> compress;
  std::size_t pos = 0;
  if (!text.empty() && text[0] == ':') {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    pos = 2;
    compress = ++index;
  }
  while (pos < text.size()) {
    if (index == 8) return std::nullopt;
    if (text[pos] == ':') {
      if (compress) return std::nullopt;
      ++pos;
      compress = ++index;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && pos < text.size() && is_ascii_hex_digit(text[pos])) {
      value = value * 16 + *hex_digit_value(text[pos]);
      ++pos;
      ++length;
    }
    if (pos < text.size() && text[pos] == '.') {
      if (length == 0) return std::nullopt;
      // The digits before the dot were read as hex, so the tail is read again from their start and
      // value is dropped.
      if (!parse_embedded_ipv4(text.substr(pos - length), pieces, index)) return std::nullopt;
      pos = text.size();
      break;
    }
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      // A single ':' at the end is refused. In "1::" the second colon is still unread at this
      // point, so that address passes.
      if (pos == text.size()) return std::nullopt;
    } else if (pos < text.size()) {
      return std::nullopt;
    }
    pieces[index++] = static_cast<std::uint16_t>(value);
  }
  if (compress) {
    // Moves the pieces read after "::" to the end, last one first, leaving the zeros between. For
    // "1::2", index is 3, compress is 2 and pieces[2] holds 2, so one swap puts it in pieces[7].
    auto swaps = index - *compress;
    index = 7;
    while (index != 0 && swaps > 0) {
      std::swap(pieces[index], pieces[*compress + swaps - 1]);
      --index;
      --swaps;
    }
  } else if (index != 8) {
    return std::nullopt;
  }
  return pieces;
}

std::string serialize_ipv6(const Ipv6Pieces& pieces) {
  // The first longest run of two or more zero pieces is written as "::".
  std::optional<std::size_t> compress;
  // Starting at 1 with a strict comparison leaves a lone zero piece written as "0" and keeps the
  // earlier of two equally long runs.
  std::size_t best_length = 1;
  for (std::size_t i = 0; i < 8;) {
    std::size_t end = i;
    while (end < 8 && pieces[end] == 0) ++end;
    if (end - i > best_length) {
      compress = i;
      best_length = end - i;
    }
    i = end == i ? i + 1 : end;
  }
  std::string out = "[";
  for (std::size_t i = 0; i < 8; ++i) {
    if (compress && i == *compress) {
      // The piece before the run has already written one ':', so only a run at the very start
      // needs both.
      out += i == 0 ? "::" : ":";
      i += best_length - 1;
      continue;
    }
    std::array<char, 4> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), pieces[i], 16);
    out.append(digits.data(), written.ptr);
    if (i != 7) out += ':';
  }
  return out + "]";
}

// Unlike parse_domain, this neither decodes nor changes letter case, and empty input succeeds with
// an empty host.
std::optional<std::string> parse_opaque_host(std::string_view input) {
  for (const char c : input) {
    if (is_forbidden_host_char(c)) return std::nullopt;
  }
  std::string out;
  append_percent_encoded(out, input, EncodeSet::C0Control);
  return out;
}

std::optional<std::string> parse_domain(std::string_view input) {
  // Decoding comes before the checks, so "%2F" is judged as '/' and refused rather than kept as
  // text.
  std::string domain = percent_decode(input);
  if (domain.empty()) return std::nullopt;
  for (char& c : domain) {
    if (static_cast<unsigned char>(c) > 0x7F || is_forbidden_domain_char(c)) return std::nullopt;
    c = to_ascii_lower(c);
  }
  if (ends_in_a_number(domain)) return parse_ipv4(domain);
  return domain;
}

}  // namespace

void append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (needs_encoding(byte, set)) {
      out += '%';
      out += upper_hex_digit(byte >> 4);
      out += upper_hex_digit(byte);
    } else {
      out += c;
    }
  }
}

// Expects the host alone, without user information or port: outside brackets a ':' or '@' is
// refused on both routes.
std::optional<std::string> parse_host(std::string_view input, bool special) {
  if (!input.empty() && input.front() == '[') {
    if (input.size() < 2 || input.back() != ']') return std::nullopt;
    const auto pieces = parse_ipv6(input.substr(1, input.size() - 2));
    if (!pieces) return std::nullopt;
    return serialize_ipv6(*pieces);
  }
  return special ? parse_domain(input) : parse_opaque_host(input);
}

}  // namespace tovrel::web::url_parts
