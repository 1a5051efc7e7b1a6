#include "content/local_content_server.hpp"

#include <memory>
#include <utility>

#include "content/local_content.hpp"

namespace tovrel::content {

LocalContentServer::LocalContentServer(const context::Assets& assets, Headers extra_headers,
                                       std::size_t worker_count)
    : assets_(assets), extra_headers_(std::move(extra_headers)), workers_(worker_count) {}

platform::SchemeHandler LocalContentServer::handler(std::string origin) {
  auto shared_origin = std::make_shared<const std::string>(std::move(origin));
  return [this, shared_origin](platform::SchemeRequest request, platform::SchemeResponder respond) {
    workers_.post([this, shared_origin, uri = std::move(request.uri), respond = std::move(respond)] {
      respond(serve_local_content(assets_, extra_headers_, *shared_origin, uri));
    });
  };
}

}  // namespace tovrel::content
