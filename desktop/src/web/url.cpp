#include "web/url.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/ascii.hpp"
#include "web/text_encoding.hpp"
#include "web/url_parts.hpp"

namespace tovrel::web {
namespace {

using url_parts::append_percent_encoded;
using url_parts::EncodeSet;

struct SpecialScheme {
  std::string_view name;
  std::optional<std::uint16_t> port;
};

constexpr std::array<SpecialScheme, 6> special_schemes{{
    {"ftp", 21},
    {"file", std::nullopt},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

// Leading and trailing controls and spaces go, and so do tabs and newlines
// anywhere, so that a URL pasted across lines still parses.
std::string strip_ignored_characters(std::string_view input) {
  input = trim(input, c0_control_or_space);
  std::string out;
  out.reserve(input.size());
  for (const char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

std::optional<std::string> take_scheme(std::string_view& rest) {
  if (rest.empty() || !is_ascii_alpha(rest.front())) return std::nullopt;
  std::size_t end = 1;
  while (end < rest.size() &&
         (is_ascii_alphanumeric(rest[end]) || rest[end] == '+' || rest[end] == '-' || rest[end] == '.')) {
    ++end;
  }
  if (end == rest.size() || rest[end] != ':') return std::nullopt;
  std::string scheme = to_ascii_lower(rest.substr(0, end));
  rest.remove_prefix(end + 1);
  return scheme;
}

// The path rules of special schemes: a backslash separates as a slash does,
// and a path is never empty.
enum class SchemeRules { Special, Other };
// Only "file" URLs keep a leading drive letter such as "C:".
enum class DriveLetter { Kept, NotKept };

bool is_separator(char c, SchemeRules rules) { return c == '/' || (rules == SchemeRules::Special && c == '\\'); }

bool is_windows_drive_letter(std::string_view text) {
  return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_single_dot_segment(std::string_view segment) {
  return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}

bool is_double_dot_segment(std::string_view segment) {
  return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") ||
         equals_ignoring_ascii_case(segment, "%2e.") || equals_ignoring_ascii_case(segment, "%2e%2e");
}

// Turns the hierarchical path after the authority into "/"-joined segments,
// resolving "." and ".." the way browsers do. "file" URLs keep a leading
// drive letter such as "C:" even when ".." would climb above it.
std::string parse_list_path(std::string_view input, SchemeRules rules, DriveLetter drive) {
  if (!input.empty() && is_separator(input.front(), rules)) {
    input.remove_prefix(1);
  } else if (rules == SchemeRules::Other && input.empty()) {
    return {};
  }
  std::vector<std::string> segments;
  while (true) {
    std::size_t end = 0;
    while (end < input.size() && !is_separator(input[end], rules)) ++end;
    const bool last = end == input.size();
    std::string segment;
    append_percent_encoded(segment, input.substr(0, end), EncodeSet::Path);
    if (is_double_dot_segment(segment)) {
      const bool keeps_drive =
          drive == DriveLetter::Kept && segments.size() == 1 && is_windows_drive_letter(segments[0]);
      if (!segments.empty() && !keeps_drive) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot_segment(segment)) {
      if (last) segments.emplace_back();
    } else {
      if (drive == DriveLetter::Kept && segments.empty() && is_windows_drive_letter(segment)) segment[1] = ':';
      segments.push_back(std::move(segment));
    }
    if (last) break;
    input.remove_prefix(end + 1);
  }
  std::string path;
  for (const auto& segment : segments) path += "/" + segment;
  return path;
}

// Leaves port empty for an empty text or the scheme's default port.
bool parse_port(std::string_view digits, std::string_view scheme, std::optional<std::uint16_t>& port) {
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (!is_ascii_digit(c)) return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    if (value > 65535) return false;
  }
  port.reset();
  if (!digits.empty() && value != default_port(scheme)) port = static_cast<std::uint16_t>(value);
  return true;
}

// Fills the user, password, host and port of url from the text between "//"
// and the path.
bool parse_authority(std::string_view authority, SchemeRules rules, Url& url) {
  const bool special = rules == SchemeRules::Special;
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    const auto userinfo = authority.substr(0, at);
    const auto colon = userinfo.find(':');
    append_percent_encoded(url.username, userinfo.substr(0, colon), EncodeSet::Userinfo);
    if (colon != std::string_view::npos) {
      append_percent_encoded(url.password, userinfo.substr(colon + 1), EncodeSet::Userinfo);
    }
    authority.remove_prefix(at + 1);
    if (authority.empty()) return false;
  }

  std::size_t port_colon = std::string_view::npos;
  bool in_brackets = false;
  for (std::size_t i = 0; i < authority.size() && port_colon == std::string_view::npos; ++i) {
    if (authority[i] == '[') in_brackets = true;
    if (authority[i] == ']') in_brackets = false;
    if (authority[i] == ':' && !in_brackets) port_colon = i;
  }
  const auto host_text = authority.substr(0, port_colon);
  if (host_text.empty() && (special || port_colon != std::string_view::npos)) return false;
  if (!host_text.empty()) {
    auto host = url_parts::parse_host(host_text, special);
    if (!host) return false;
    url.host = std::move(*host);
  }
  if (port_colon != std::string_view::npos) {
    if (!parse_port(authority.substr(port_colon + 1), url.scheme, url.port)) return false;
  }
  return true;
}

// "file" URLs have a host but no user, password or port; "localhost" means
// the local machine and is written as no host at all.
bool parse_file_hierarchy(std::string_view rest, Url& url) {
  if (rest.size() >= 2 && is_separator(rest[0], SchemeRules::Special) && is_separator(rest[1], SchemeRules::Special)) {
    rest.remove_prefix(2);
    const auto host_end = std::min(rest.find_first_of("/\\"), rest.size());
    const auto host_text = rest.substr(0, host_end);
    // "file://C:/x" names a drive, not a host.
    if (!is_windows_drive_letter(host_text)) {
      if (!host_text.empty()) {
        auto host = url_parts::parse_host(host_text, true);
        if (!host) return false;
        if (*host != "localhost") url.host = std::move(*host);
      }
      rest.remove_prefix(host_end);
    }
  }
  url.path = parse_list_path(rest, SchemeRules::Special, DriveLetter::Kept);
  return true;
}

bool parse_hierarchy(std::string_view rest, bool has_suffix, Url& url) {
  const bool special = is_special_scheme(url.scheme);
  if (url.scheme == "file") return parse_file_hierarchy(rest, url);
  if (special) {
    // Browsers read "http:example.com" and "http:\\\\example.com" as if "//" stood there.
    while (!rest.empty() && is_separator(rest.front(), SchemeRules::Special)) rest.remove_prefix(1);
    const auto end = std::min(rest.find_first_of("/\\"), rest.size());
    if (!parse_authority(rest.substr(0, end), SchemeRules::Special, url)) return false;
    url.path = parse_list_path(rest.substr(end), SchemeRules::Special, DriveLetter::NotKept);
    return true;
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto end = std::min(rest.find('/'), rest.size());
    if (!parse_authority(rest.substr(0, end), SchemeRules::Other, url)) return false;
    url.path = parse_list_path(rest.substr(end), SchemeRules::Other, DriveLetter::NotKept);
    return true;
  }
  url.has_host = false;
  if (rest.starts_with('/')) {
    url.path = parse_list_path(rest, SchemeRules::Other, DriveLetter::NotKept);
    return true;
  }
  append_percent_encoded(url.path, rest, EncodeSet::C0Control);
  // A space just before '?' or '#' would be lost when the URL is read back.
  if (has_suffix && url.path.ends_with(' ')) url.path.replace(url.path.size() - 1, 1, "%20");
  return true;
}

}  // namespace

bool is_special_scheme(std::string_view scheme) {
  return std::any_of(special_schemes.begin(), special_schemes.end(),
                     [scheme](const SpecialScheme& special) { return special.name == scheme; });
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  for (const auto& special : special_schemes) {
    if (special.name == scheme) return special.port;
  }
  return std::nullopt;
}

std::optional<Url> parse_url(std::string_view input) {
  // A browser hands over nothing but well-formed UTF-8, so other bytes mean
  // the input was damaged on the way.
  if (!is_valid_utf8(input)) return std::nullopt;
  const std::string cleaned = strip_ignored_characters(input);
  std::string_view rest = cleaned;

  Url url;
  auto scheme = take_scheme(rest);
  if (!scheme) return std::nullopt;
  url.scheme = std::move(*scheme);
  const bool special = is_special_scheme(url.scheme);

  // '#' and then '?' end every earlier component, so they can be cut off first.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    append_percent_encoded(url.fragment.emplace(), rest.substr(hash + 1), EncodeSet::Fragment);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    append_percent_encoded(url.query.emplace(), rest.substr(question + 1),
                           special ? EncodeSet::SpecialQuery : EncodeSet::Query);
    rest = rest.substr(0, question);
  }

  if (!parse_hierarchy(rest, url.query || url.fragment, url)) return std::nullopt;
  return url;
}

std::string Url::serialize() const {
  std::string out = scheme + ":";
  if (has_host) {
    out += "//";
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out += "@";
    }
    out += host;
    if (port) {
      out += ':';
      out += std::to_string(*port);
    }
  } else if (path.starts_with("//")) {
    // Without this, the first empty segment would read back as an authority.
    out += "/.";
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::string Url::origin() const {
  if (scheme == "blob") {
    const auto inner = parse_url(path);
    if (inner && (inner->scheme == "http" || inner->scheme == "https")) return inner->origin();
    return "null";
  }
  if (!is_special_scheme(scheme) || scheme == "file") return "null";
  std::string out = scheme + "://" + host;
  if (port) {
    out += ':';
    out += std::to_string(*port);
  }
  return out;
}

}  // namespace tovrel::web
