/*
 * Cuts a request URI down to an asset path, has resolve_asset look it up, and wraps the outcome: a
 * 200 with the asset's bytes and headers, or a 500 whose body is the resolver's message.
 */
#include "content/local_content.hpp"

#include <string>

#include "content/asset_resolver.hpp"

namespace tovrel::content {
namespace {

constexpr std::string_view content_base = "shell://localhost";

std::string_view request_path(std::string_view request_uri) {
  const std::string_view uri = request_uri.substr(0, request_uri.find_first_of("?#"));
  if (uri.starts_with(content_base) && uri.size() > content_base.size()) return uri.substr(content_base.size());
  return {};
}

// The configured extra headers are left out here on purpose: an error
// answer says only what went wrong.
platform::SchemeResponse error_response(std::string_view origin, const std::string& message) {
  return {500,
          {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", std::string(origin)}},
          {message.begin(), message.end()}};
}

}  // namespace

platform::SchemeResponse serve_local_content(const context::Assets& assets, const Headers& extra_headers,
                                             std::string_view origin, std::string_view request_uri) {
  auto resolution = resolve_asset(assets, request_path(request_uri));
  if (!resolution) return error_response(origin, resolution.error().message);
  auto& asset = resolution.value();
  // Only the bytes are moved out here; mime_type and csp stay intact for the pushes below.
  platform::SchemeResponse response{200, extra_headers, std::move(asset.bytes)};
  response.headers.push_back({"Access-Control-Allow-Origin", std::string(origin)});
  response.headers.push_back({"Content-Type", std::move(asset.mime_type)});
  if (asset.csp) response.headers.push_back({"Content-Security-Policy", std::move(*asset.csp)});
  return response;
}

}  // namespace tovrel::content
