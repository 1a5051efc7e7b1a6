#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web/url_pattern_component.hpp"

namespace tovrel::web::url_pattern {

// Writes the fixed text of a pattern component the way the URL parser writes
// that component, so a pattern compares with parsed URLs character for
// character: protocols and host names in lower case, ports without leading
// zeros, and paths, queries, fragments and user information percent-encoded
// with the same sets. Nothing when the text can never occur in that component.
enum class TextForm {
  Protocol,
  Userinfo,
  Domain,
  OpaqueHost,
  Ipv6Address,
  Port,
  HierarchicalPath,
  OpaquePath,
  Query,
  SpecialQuery,
  Fragment
};
std::optional<std::string> canonicalize(std::string_view text, TextForm form);

// The form of a component's fixed text. A hostname pattern that opens with a
// bracket names an IPv6 address, whose colons are not port separators; any
// other is a domain under a special scheme and an opaque host elsewhere,
// which keeps its letter case and its percent-encoding.
TextForm text_form(ComponentKind kind, SchemeKind scheme_kind, std::string_view whole_pattern);

}  // namespace tovrel::web::url_pattern
