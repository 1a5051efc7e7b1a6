#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace tovrel::context {

// A version as Semantic Versioning 2.0.0 defines it: MAJOR.MINOR.PATCH, an
// optional pre-release ("-alpha.1") and optional build metadata ("+build.5").
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers, in order
  std::vector<std::string> build;        // dot-separated identifiers, in order

  std::string to_string() const;

  // Orders by precedence: numbers first, a pre-release before its release,
  // pre-release identifiers one by one (numeric ones by value and before
  // alphanumeric ones). Build metadata plays no part, so 1.0.0+a and 1.0.0+b
  // are equivalent without being identical.
  friend std::weak_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
  friend bool operator==(const SemanticVersion& a, const SemanticVersion& b) {
    return (a <=> b) == std::weak_ordering::equivalent;
  }
};

Result<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace tovrel::context
