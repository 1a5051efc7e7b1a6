#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::platform {

using Bytes = std::vector<std::uint8_t>;

struct Header {
  std::string name;
  std::string value;
  bool operator==(const Header&) const = default;
};
using Headers = std::vector<Header>;

// Header names compare without regard to ASCII case, as in HTTP.
std::optional<std::string_view> find_header(const Headers& headers, std::string_view name);

// One request of a custom URI scheme, as the web view handed it over.
struct SchemeRequest {
  std::string method;
  std::string uri;
  Headers headers;
  Bytes body;
};

struct SchemeResponse {
  int status = 200;
  Headers headers;
  Bytes body;
};

// Answers one scheme request. Call it exactly once, from any thread; the
// backend finishes the request on the main thread.
using SchemeResponder = std::function<void(SchemeResponse)>;

// Runs on the main thread for every request of the scheme it is registered for.
using SchemeHandler = std::function<void(SchemeRequest, SchemeResponder)>;

}  // namespace tovrel::platform
