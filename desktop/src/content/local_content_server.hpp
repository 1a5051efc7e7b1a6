#pragma once

#include <cstddef>
#include <string>

#include "content/worker_pool.hpp"
#include "context/assets.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::content {

// Serves the local content scheme off the main thread. The assets are only
// read, by several workers at once, so they must outlive the server; the
// server in turn must outlive every web view holding one of its handlers.
class LocalContentServer {
 public:
  static constexpr std::size_t default_worker_count = 2;

  explicit LocalContentServer(const context::Assets& assets, Headers extra_headers = {},
                              std::size_t worker_count = default_worker_count);

  // The handler for one web view, answering with that web view's origin.
  // It only queues the request; a worker answers it through the responder.
  platform::SchemeHandler handler(std::string origin);

 private:
  const context::Assets& assets_;
  const Headers extra_headers_;
  // Last, so that its destructor finishes the queued requests while the
  // members they read still exist.
  WorkerPool workers_;
};

}  // namespace tovrel::content
