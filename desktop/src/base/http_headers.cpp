/*
 * Finds headers by linear scan and checks which bytes a value holds.
 */
#include "base/http_headers.hpp"

#include <algorithm>

#include "base/ascii.hpp"

namespace tovrel {

std::optional<std::string_view> find_header(const Headers& headers, std::string_view name) {
  for (const auto& header : headers) {
    // The first match wins when a name repeats. The view points into headers, so it must not
    // outlive them.
    if (equals_ignoring_ascii_case(header.name, name)) return header.value;
  }
  return std::nullopt;
}

bool is_visible_header_value(std::string_view value) {
  // An empty value passes.
  return std::ranges::all_of(value, [](char c) { return c == '\t' || is_ascii_printable(c); });
}

}  // namespace tovrel
