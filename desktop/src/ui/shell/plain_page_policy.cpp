/*
 * Lets a plain window's page navigate anywhere, has every response shown and ignores requests for
 * further windows.
 */
#include "ui/shell/plain_page_policy.hpp"

#include "ui/shell/response_policy.hpp"

namespace tovrel::ui {

bool PlainPagePolicy::should_allow_navigation(const std::string&) { return true; }

platform::ResponseDecision PlainPagePolicy::decide_response(const platform::ResponseInfo& response) {
  // With Absent the shared rule answers Show for every response.
  return ui::decide_response(response, DownloadHandler::Absent);
}

void PlainPagePolicy::did_request_new_window(const platform::NewWindowRequest&) {}

}  // namespace tovrel::ui
