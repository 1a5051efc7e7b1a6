#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace tovrel::web::url_pattern {

enum class PartKind {
  FixedText,        // matches its text
  SegmentWildcard,  // ":name": one or more characters other than the component's delimiter
  FullWildcard,     // "*": any run of characters, the empty one included
};

enum class Modifier { None, Optional, ZeroOrMore, OneOrMore };

struct Part {
  PartKind kind = PartKind::FixedText;
  Modifier modifier = Modifier::None;
  std::string text;  // FixedText only
  // Wildcards only: text that must come before and after the matched run and
  // that a modifier repeats or drops together with it, as in "/:id?".
  std::string prefix;
  std::string suffix;
};

// Turns the fixed text of one component into the form its URLs take (lower
// case, percent-encoding); nothing when the text cannot occur there.
using Canonicalizer = std::function<std::optional<std::string>(std::string_view)>;

struct ComponentRules {
  std::string_view name;                  // for messages
  std::optional<char> segment_delimiter;  // what a ":name" group stops at
  std::string_view prefix_char;           // a character before a group that becomes its prefix
  Canonicalizer canonicalize;
};

// Splits one component's pattern into parts, or says why it is no pattern.
Result<std::vector<Part>> parse_parts(std::string_view pattern, const ComponentRules& rules);

}  // namespace tovrel::web::url_pattern
