/*
 * Decides whether a response is shown or downloaded, and blanks header values that cannot be sent.
 */
#include "ui/shell/response_policy.hpp"

#include "base/ascii.hpp"
#include "base/http_headers.hpp"

namespace tovrel::ui {
bool is_attachment(std::string_view content_disposition) {
  // Without a ";" find gives npos and substr keeps the whole value. " Attachment ; filename=a.txt"
  // is cut to " Attachment ", trimmed and matched.
  return equals_ignoring_ascii_case(trim(content_disposition.substr(0, content_disposition.find(';')), http_whitespace),
                                    "attachment");
}

platform::ResponseDecision decide_response(const platform::ResponseInfo& response, DownloadHandler handler) {
  // The disposition counts only for HTTP responses; for others it is ignored even when filled in.
  const bool showable = response.engine_can_show && !(response.is_http && is_attachment(response.content_disposition));
  if (showable || handler == DownloadHandler::Absent) return platform::ResponseDecision::Show;
  return platform::ResponseDecision::Download;
}

std::string_view sendable_header_value(std::string_view value) {
  return is_visible_header_value(value) ? value : std::string_view{};
}

}  // namespace tovrel::ui
