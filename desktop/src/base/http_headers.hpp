#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

struct Header {
  std::string name;
  std::string value;
  bool operator==(const Header&) const = default;
};
using Headers = std::vector<Header>;

// Header names compare without regard to ASCII case, as in HTTP.
std::optional<std::string_view> find_header(const Headers& headers, std::string_view name);

// Whether a header value holds only tab and printable ASCII, the bytes both
// the engine and the bridge pass on unchanged.
bool is_visible_header_value(std::string_view value);

}  // namespace tovrel
