#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/http_headers.hpp"

namespace tovrel::platform {

using Bytes = std::vector<std::uint8_t>;

// Reads a request's body, when asked and at most once: all of it, or nothing
// when it is longer than limit. A request refused on its headers so never
// brings its body into memory, and no body grows past the limit.
using BodyReader = std::function<std::optional<Bytes>(std::size_t limit)>;

// A reader over a body that is already in memory.
BodyReader body_reader(Bytes body);

// One request of a custom URI scheme, as the web view handed it over.
struct SchemeRequest {
  std::string method;
  std::string uri;
  Headers headers;
  BodyReader read_body = body_reader({});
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

// A custom URI scheme that a web view answers. The backend answers by itself
// a request that finds no handler or that its handler lets go unanswered, and
// those answers carry fallback_headers, as the handler's own would.
struct SchemeService {
  std::string scheme;
  SchemeHandler handler;
  Headers fallback_headers;
};

}  // namespace tovrel::platform
