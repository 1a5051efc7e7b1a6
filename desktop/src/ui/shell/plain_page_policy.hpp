#pragma once

#include <string>

#include "platform/seam/events.hpp"

namespace tovrel::ui {

// The answers for the web view of a plain window that a page opened: it may
// go anywhere, opens no windows of its own, and is asked what every web view
// of the host is asked of the user.
class PlainPagePolicy final : public platform::WebViewPolicy {
 public:
  bool should_allow_navigation(const std::string& uri) override;
  platform::ResponseDecision decide_response(const platform::ResponseInfo& response) override;
  void did_request_new_window(const platform::NewWindowRequest& request) override;
  platform::ScriptDialogAnswer answer_script_dialog(const platform::ScriptDialog& dialog) override;
  platform::FileChooserDecision decide_file_chooser(const platform::FileChooserRequest& request) override;
  platform::PermissionDecision decide_permission(const platform::PermissionRequest& request) override;
  bool should_allow_download(const std::string& uri) override;
};

}  // namespace tovrel::ui
