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

// A request's body, read only when asked and at most once, so that a request
// refused on its headers never brings its body into memory, and no body
// grows past the limit it is read with. It may be read only while the handler
// that got it runs: the backend reads it without keeping the request alive.
struct RequestBody {
  // All of the body, or nothing when it is longer than limit.
  std::function<std::optional<Bytes>(std::size_t limit)> read;
  // The body's length, read through without keeping it, or nothing when it
  // is longer than limit.
  std::function<std::optional<std::size_t>(std::size_t limit)> measure;
};

// A body that is already in memory.
RequestBody body_in_memory(Bytes body);

// One request of a custom URI scheme, as the web view handed it over.
struct SchemeRequest {
  std::string method;
  std::string uri;
  Headers headers;
  RequestBody body = body_in_memory({});
  // The address of the calling web view's top document when the request
  // came, as the engine knows it.
  std::string page_url = {};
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
  // The request headers the handler reads, the only ones SchemeRequest::headers
  // holds (those the request has). The engine converts a request's headers on
  // every request that asks for them, and each one copied out costs again, so
  // a handler names what it needs; one that names none reads none.
  std::vector<std::string> headers_read{};
};

}  // namespace tovrel::platform
