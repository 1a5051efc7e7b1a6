/*
 * Splits captured standard error into lines and keeps what follows the prefix: "lifecycle: ready"
 * yields "ready", while an indented line yields nothing.
 */
#include "harness/lifecycle_log.hpp"

#include "harness/child_process.hpp"

namespace tovrel::e2e {

std::vector<std::string> lifecycle_events(const std::string& standard_error) {
  constexpr std::string_view prefix = "lifecycle: ";
  std::vector<std::string> events;
  for (const auto& line : split_lines(standard_error)) {
    if (line.starts_with(prefix)) events.push_back(line.substr(prefix.size()));
  }
  return events;
}

}  // namespace tovrel::e2e
