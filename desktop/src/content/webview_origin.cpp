/*
 * Joins the parts web::parse_url returns; nothing here lowers the case or drops a default port, so
 * both rest on the parser.
 */
#include "content/webview_origin.hpp"

#include "web/url.hpp"

namespace tovrel::content {

std::string webview_origin(std::string_view initial_url) {
  const auto url = web::parse_url(initial_url);
  if (!url || url->scheme == "data" || url->host.empty()) return "null";
  std::string origin = url->scheme + "://" + url->host;
  if (url->port) {
    origin += ':';
    origin += std::to_string(*url->port);
  }
  return origin;
}

}  // namespace tovrel::content
