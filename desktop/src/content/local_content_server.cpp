/*
 * Answers scheme requests inline or on a worker pool, a choice the constructor makes once from the
 * stored asset sizes. A handler and the tasks it posts share one origin string, so a queued
 * request keeps its origin even if the handler is gone by then.
 */
#include "content/local_content_server.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "content/local_content.hpp"

namespace tovrel::content {

namespace {

bool all_assets_small(const context::Assets& assets) {
  return std::ranges::all_of(
      assets.list(), [](const auto& asset) { return asset.second.size() <= LocalContentServer::inline_asset_limit; });
}

}  // namespace

LocalContentServer::LocalContentServer(const context::Assets& assets, Headers extra_headers, std::size_t worker_count)
    : assets_(assets), extra_headers_(std::move(extra_headers)) {
  if (!all_assets_small(assets)) workers_.emplace(worker_count);
}

platform::SchemeHandler LocalContentServer::handler(std::string origin) {
  auto shared_origin = std::make_shared<const std::string>(std::move(origin));
  return [this, shared_origin](platform::SchemeRequest request, platform::SchemeResponder respond) {
    if (!workers_) return respond(serve_local_content(assets_, extra_headers_, *shared_origin, request.uri));
    // The URI and the responder move into the task because both parameters end with this call,
    // perhaps before a worker runs.
    workers_->post([this, shared_origin, uri = std::move(request.uri), respond = std::move(respond)] {
      respond(serve_local_content(assets_, extra_headers_, *shared_origin, uri));
    });
  };
}

}  // namespace tovrel::content
