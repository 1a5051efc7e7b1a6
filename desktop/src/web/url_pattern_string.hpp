#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace tovrel::web::url_pattern {

// The component patterns a URL pattern string is made of, indexed by
// ComponentKind. A component the string leaves out is absent.
using ComponentStrings = std::array<std::optional<std::string>, 8>;

// Splits a pattern written as one URL string, such as
// "https://*.example.com/*", into its component patterns, honouring "{...}"
// groups and escapes so that only real separators split.
//
// Components before the last one written that the string skips take their
// empty form: "https://example.com/x" has the port "" (default port only),
// while components after the last one written stay absent and so match
// anything: "https://example.com/x" accepts any query and fragment. The user
// name and password stay absent unless written. A relative pattern (no
// protocol) is refused, since there is no base URL to complete it.
Result<ComponentStrings> split_pattern_string(std::string_view pattern);

}  // namespace tovrel::web::url_pattern
