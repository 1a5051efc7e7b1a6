/*
 * Gives fixed answers to what pages ask of the user: dialogs come back dismissed, file choosers
 * open and downloads are refused. Only a permission request is examined, and one for media capture
 * becomes a question to the user.
 */
#include "ui/shell/page_request_answers.hpp"

namespace tovrel::ui {
namespace {

std::string media_capture_question(const platform::PermissionRequest& request) {
  if (request.camera && request.microphone) return "Allow this page to use your camera and microphone?";
  if (request.camera) return "Allow this page to use your camera?";
  return "Allow this page to use your microphone?";
}

}  // namespace

platform::ScriptDialogAnswer PageRequestAnswers::answer_script_dialog(const platform::ScriptDialog&) {
  // The one value serves every kind of dialog: false for a yes-or-no answer, no text for a prompt.
  return {false, std::nullopt};
}

platform::FileChooserDecision PageRequestAnswers::decide_file_chooser(const platform::FileChooserRequest&) {
  return platform::FileChooserDecision::ShowChooser;
}

platform::PermissionDecision PageRequestAnswers::decide_permission(const platform::PermissionRequest& request) {
  using Action = platform::PermissionDecision::Action;
  // Checked first, so the question below is worded only for requests about the camera or
  // microphone.
  if (request.kind != platform::PermissionRequest::Kind::MediaCapture) return {Action::Deny, {}};
  return {Action::AskUser, media_capture_question(request)};
}

bool PageRequestAnswers::should_allow_download(const std::string&) { return false; }

}  // namespace tovrel::ui
