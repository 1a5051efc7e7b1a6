#include "platform/seam/scheme.hpp"

#include <algorithm>
#include <memory>

namespace tovrel::platform {
namespace {
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}
}  // namespace

RequestBody body_in_memory(Bytes body) {
  // Copies of the request share the bytes, and each may read them.
  auto shared = std::make_shared<const Bytes>(std::move(body));
  return {[shared](std::size_t limit) -> std::optional<Bytes> {
            if (shared->size() > limit) return std::nullopt;
            return *shared;
          },
          [shared](std::size_t limit) -> std::optional<std::size_t> {
            if (shared->size() > limit) return std::nullopt;
            return shared->size();
          }};
}

std::optional<std::string_view> find_header(const Headers& headers, std::string_view name) {
  for (const auto& header : headers) {
    if (equal_ignoring_ascii_case(header.name, name)) return header.value;
  }
  return std::nullopt;
}

}  // namespace tovrel::platform
