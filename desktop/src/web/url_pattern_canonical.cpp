/*
 * Rewrites the fixed text of a pattern component into the spelling that parsed URLs use, so that
 * patterns can compare characters directly. text_form chooses a form from the component, the
 * scheme kind and the start of the whole pattern; canonicalize then sends the text to a checking
 * function or straight to percent_encode. Protocols, hosts and ports can be refused, while user
 * information, paths, queries and fragments are encoded whatever they hold.
 */
#include "web/url_pattern_canonical.hpp"

#include <algorithm>
#include <cstdint>

#include "base/ascii.hpp"

namespace tovrel::web::url_pattern {
namespace {

// Besides these, every encoding set encodes C0 controls and bytes above 0x7E.
constexpr std::string_view fragment_set = " \"<>`";
// These sets must stay the same as their namesakes in url_parts.cpp: a character encoded on one
// side only would keep a pattern from matching the URL it spells.
constexpr std::string_view query_set = " \"#<>";
constexpr std::string_view special_query_set = " \"#<>'";
constexpr std::string_view path_set = " \"#<>?^`{}";
constexpr std::string_view userinfo_set = " \"#<>?^`{}/:;=@[\\]|";
constexpr std::string_view opaque_set;

// Characters no domain may hold; '%' among them because the URL parser would
// first decode it, so a pattern holding one could never match literally.
constexpr std::string_view forbidden_in_domain = " #%/:<>?@[\\]^|";
// The URL parser's forbidden host code points, NUL aside.
constexpr std::string_view forbidden_in_opaque_host = "\t\n\r #/:<>?@[\\]^|";

// With the path set "a b" becomes "a%20b". '%' is in none of the sets, so an escape already
// written in the pattern stays as it is.
std::string percent_encode(std::string_view text, std::string_view set) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20 || byte > 0x7E || set.find(c) != std::string_view::npos) {
      out += '%';
      out += upper_hex_digit(byte >> 4);
      out += upper_hex_digit(byte);
    } else {
      out += c;
    }
  }
  return out;
}

// Checks the characters only, not that a scheme starts with a letter; empty text passes.
std::optional<std::string> protocol(std::string_view text) {
  const bool valid =
      std::ranges::all_of(text, [](char c) { return is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.'; });
  if (!valid) return std::nullopt;
  return to_ascii_lower(text);
}

std::optional<std::string> hostname(std::string_view text) {
  const bool valid = std::ranges::all_of(text, [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte > 0x20 && byte < 0x7F && forbidden_in_domain.find(c) == std::string_view::npos;
  });
  if (!valid) return std::nullopt;
  return to_ascii_lower(text);
}

// Other controls and non-ASCII are percent-encoded, as the URL parser does.
std::optional<std::string> opaque_host(std::string_view text) {
  const bool valid = std::ranges::none_of(
      text, [](char c) { return c == '\0' || forbidden_in_opaque_host.find(c) != std::string_view::npos; });
  if (!valid) return std::nullopt;
  return percent_encode(text, opaque_set);
}

// Checks characters and lowers case but does not compress, so a pattern has to use the spelling
// serialize_ipv6 writes: "[::1]", not "[0:0:0:0:0:0:0:1]".
std::optional<std::string> ipv6_hostname(std::string_view text) {
  std::string out = to_ascii_lower(text);
  const bool valid = std::ranges::all_of(
      out, [](char c) { return is_ascii_hex_digit(c) || c == ':' || c == '.' || c == '[' || c == ']'; });
  if (!valid) return std::nullopt;
  return out;
}

std::optional<std::string> port(std::string_view text) {
  if (text.empty()) return std::string();
  if (!std::ranges::all_of(text, is_ascii_digit)) return std::nullopt;
  // For "0080" this is 2, which leaves "80". In "000" nothing is found and the min keeps the last
  // digit, giving "0". The empty check above keeps size() - 1 from wrapping.
  const std::size_t first_significant = std::min(text.find_first_not_of('0'), text.size() - 1);
  const std::string_view digits = text.substr(first_significant);
  // Between texts of equal length the character order is the numeric order, so no conversion is
  // needed that a long run of digits could overflow.
  const bool too_large = digits.size() > 5 || (digits.size() == 5 && digits > "65535");
  if (too_large) return std::nullopt;
  return std::string(digits);
}

}  // namespace

TextForm text_form(ComponentKind kind, SchemeKind scheme_kind, std::string_view whole_pattern) {
  switch (kind) {
    case ComponentKind::Protocol: return TextForm::Protocol;
    case ComponentKind::Username:
    case ComponentKind::Password: return TextForm::Userinfo;
    case ComponentKind::Hostname: {
      // Looks at the whole pattern because a later piece of fixed text such as "::1" would not
      // show the bracket, which may also follow a "{" or a "\". Tested before the scheme kind, so
      // an IPv6 pattern takes the same form under every scheme.
      const bool ipv6 =
          whole_pattern.starts_with("[") || whole_pattern.starts_with("{[") || whole_pattern.starts_with("\\[");
      if (ipv6) return TextForm::Ipv6Address;
      return scheme_kind == SchemeKind::Special ? TextForm::Domain : TextForm::OpaqueHost;
    }
    case ComponentKind::Port: return TextForm::Port;
    case ComponentKind::Pathname:
      return scheme_kind == SchemeKind::Special ? TextForm::HierarchicalPath : TextForm::OpaquePath;
    case ComponentKind::Search: return scheme_kind == SchemeKind::Special ? TextForm::SpecialQuery : TextForm::Query;
    case ComponentKind::Hash: return TextForm::Fragment;
  }
  return TextForm::Fragment;
}

std::optional<std::string> canonicalize(std::string_view text, TextForm form) {
  switch (form) {
    case TextForm::Protocol: return protocol(text);
    case TextForm::Userinfo: return percent_encode(text, userinfo_set);
    case TextForm::Domain: return hostname(text);
    case TextForm::OpaqueHost: return opaque_host(text);
    case TextForm::Ipv6Address: return ipv6_hostname(text);
    case TextForm::Port: return port(text);
    case TextForm::HierarchicalPath: return percent_encode(text, path_set);
    case TextForm::OpaquePath: return percent_encode(text, opaque_set);
    case TextForm::Query: return percent_encode(text, query_set);
    case TextForm::SpecialQuery: return percent_encode(text, special_query_set);
    case TextForm::Fragment: return percent_encode(text, fragment_set);
  }
  return std::nullopt;
}

}  // namespace tovrel::web::url_pattern
