#include "ui/shell/plain_page_policy.hpp"

#include "ui/shell/page_request_answers.hpp"
#include "ui/shell/response_policy.hpp"

namespace tovrel::ui {

bool PlainPagePolicy::should_allow_navigation(const std::string&) { return true; }

platform::ResponseDecision PlainPagePolicy::decide_response(const platform::ResponseInfo& response) {
  return ui::decide_response(response, false);
}

void PlainPagePolicy::did_request_new_window(const platform::NewWindowRequest&) {}

platform::ScriptDialogAnswer PlainPagePolicy::answer_script_dialog(const platform::ScriptDialog& dialog) {
  return ui::answer_script_dialog(dialog);
}

platform::FileChooserDecision PlainPagePolicy::decide_file_chooser(const platform::FileChooserRequest& request) {
  return ui::decide_file_chooser(request);
}

platform::PermissionDecision PlainPagePolicy::decide_permission(const platform::PermissionRequest& request) {
  return ui::decide_permission(request);
}

bool PlainPagePolicy::should_allow_download(const std::string& uri) { return ui::should_allow_download(uri); }

}  // namespace tovrel::ui
