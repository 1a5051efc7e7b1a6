#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/http_headers.hpp"

namespace tovrel::platform {

using Bytes = std::vector<std::uint8_t>;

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
