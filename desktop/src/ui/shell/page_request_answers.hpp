#pragma once

#include <string>

#include "platform/seam/events.hpp"

namespace tovrel::ui {

// What the host answers when a page asks something of the user, the same for
// every web view: its own windows' and the plain windows pages open. Each
// kind of web view adds where its page may go and what it may open.
class PageRequestAnswers : public platform::WebViewPolicy {
 public:
  // No dialog is ever shown: each call returns at once what a dismissed
  // dialog returns. Confirm gives false, prompt null, and a page asking to be
  // kept by beforeunload is kept.
  platform::ScriptDialogAnswer answer_script_dialog(const platform::ScriptDialog& dialog) final;
  // A file input opens the system's chooser.
  platform::FileChooserDecision decide_file_chooser(const platform::FileChooserRequest& request) final;
  // The camera and microphone are the user's to give, asked each time; the
  // host grants nothing else.
  platform::PermissionDecision decide_permission(const platform::PermissionRequest& request) final;
  // The host saves nothing to disk.
  bool should_allow_download(const std::string& uri) final;
};

}  // namespace tovrel::ui
