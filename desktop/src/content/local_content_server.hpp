#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "content/worker_pool.hpp"
#include "context/assets.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::content {

// Serves the local content scheme. Small compiled-in assets are answered at
// once, on the main thread: decoding one takes a few microseconds, the hop to
// a worker and back some eighty. A table holding any asset larger than
// inline_asset_limit (stored, compressed) is served off the main thread
// instead. The assets are only read, by several workers at once, so they
// must outlive the server; the server in turn must outlive every web view
// holding one of its handlers.
class LocalContentServer {
 public:
  static constexpr std::size_t default_worker_count = 2;
  static constexpr std::size_t inline_asset_limit = 64 * 1024;

  explicit LocalContentServer(const context::Assets& assets, Headers extra_headers = {},
                              std::size_t worker_count = default_worker_count);

  // The handler for one web view, answering with that web view's origin.
  platform::SchemeHandler handler(std::string origin);

 private:
  const context::Assets& assets_;
  const Headers extra_headers_;
  // None where every asset is served inline: threads nobody uses would
  // still cost the start their creation. Last, so that its destructor
  // finishes the queued requests while the members they read still exist.
  std::optional<WorkerPool> workers_;
};

}  // namespace tovrel::content
