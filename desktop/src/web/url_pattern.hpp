#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "web/url.hpp"
#include "web/url_pattern_component.hpp"

namespace tovrel::web {

// A URL pattern in the form a grant holds it: one URL string such as
// "https://*.example.com/*" or "http://127.0.0.1:*/app/:page". A URL matches
// when each of its eight components (protocol, username, password, hostname,
// port, pathname, search, hash) matches that component's pattern, case-
// sensitively.
//
// Supported syntax within a component:
// - fixed text, with "\" escaping the next character; an escaped character is
//   always text, never a separator between components;
// - "*", any run of characters;
// - ":name", one or more characters up to the component's delimiter ("." in
//   a hostname, "/" in a hierarchical pathname, none elsewhere);
// - "{...}" groups of fixed text around at most one "*" or ":name";
// - the modifiers "?", "*" and "+" after a group, a ":name" or a "*". In a
//   pathname a "/" just before a ":name" or "*" goes with it, so "/:id?"
//   matches both "/books" and "/books/7" under "/books".
// Regular-expression groups "(...)", relative patterns and case-insensitive
// matching are not supported: such patterns are refused when compiled.
class UrlPattern {
 public:
  static Result<UrlPattern> parse(std::string_view pattern);

  // False for anything that is not an absolute URL.
  bool matches(std::string_view url) const;
  bool matches(const Url& url) const;

 private:
  explicit UrlPattern(std::array<url_pattern::ComponentPattern, 8> components) : components_(std::move(components)) {}

  std::array<url_pattern::ComponentPattern, 8> components_;
};

}  // namespace tovrel::web
