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

}  // namespace tovrel
