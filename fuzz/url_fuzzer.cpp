// The URL parser and the URL pattern matcher: a pattern line, then a URL.
// A URL that parses reads back the same from its serialisation, and matches
// a pattern spelled from its own parts, whether only punctuation or every
// character is escaped there. Any pattern compiles or is refused, and
// matches any URL or not, without fault.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/ascii.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "web/url.hpp"
#include "web/url_pattern.hpp"

namespace {

using tovrel::is_ascii_alphanumeric;
using tovrel::fuzz::check;
using tovrel::web::Url;
using tovrel::web::UrlPattern;

enum class Escape { Punctuation, Everything };

// A URL's components hold only ASCII, every other byte being percent-encoded.
std::string escaped(std::string_view text, Escape escape) {
  std::string out;
  for (const char c : text) {
    if (escape == Escape::Everything || !is_ascii_alphanumeric(c)) out += '\\';
    out += c;
  }
  return out;
}

// Text right after a ":" separator: a letter there would start a ":name"
// group instead, so the first character is always escaped.
std::string escaped_after_colon(std::string_view text, Escape escape) {
  if (text.empty()) return {};
  return "\\" + std::string(1, text.front()) + escaped(text.substr(1), escape);
}

std::string pattern_of(const Url& url, Escape escape) {
  std::string pattern = escaped(url.scheme, escape) + ":";
  if (url.has_host) {
    pattern += "//";
    if (!url.username.empty() || !url.password.empty()) {
      pattern += escaped(url.username, escape);
      if (!url.password.empty()) pattern += ":" + escaped_after_colon(url.password, escape);
      pattern += "@";
    }
    pattern += escaped(url.host, escape);
    if (url.port) pattern += ":" + std::to_string(*url.port);
  }
  // After a host, only a plain "/" ends it; an escaped one would be part of it.
  std::string_view path = url.path;
  if (url.has_host && path.starts_with('/')) {
    pattern += '/';
    path.remove_prefix(1);
  }
  pattern += url.has_host ? escaped(path, escape) : escaped_after_colon(path, escape);
  if (url.query) pattern += "?" + escaped(*url.query, escape);
  if (url.fragment) pattern += "#" + escaped(*url.fragment, escape);
  return pattern;
}

void check_parsed_url(std::string_view text, const Url& url) {
  const std::string serialized = url.serialize();
  const auto reread = tovrel::web::parse_url(serialized);
  check(reread && *reread == url, "a URL reads back the same from its serialisation",
        std::string(text) + " -> " + serialized);
  for (const Escape escape : {Escape::Punctuation, Escape::Everything}) {
    const std::string spelled = pattern_of(url, escape);
    const auto pattern = UrlPattern::parse(spelled);
    check(pattern.ok(), "a pattern spelled from a URL's parts compiles",
          spelled + " : " + (pattern ? std::string() : pattern.error().message));
    check(pattern->matches(url), "a URL matches the pattern spelled from its parts", serialized + " : " + spelled);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const std::string_view pattern_text = input.take_line();
  const std::string_view url_text = input.rest();

  const auto url = tovrel::web::parse_url(url_text);
  if (url) check_parsed_url(url_text, *url);
  if (const auto pattern = UrlPattern::parse(pattern_text)) {
    const bool matched = pattern->matches(url_text);
    check(!matched || url, "only a URL matches a pattern", url_text);
  }
  return 0;
}
