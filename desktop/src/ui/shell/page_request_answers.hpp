#pragma once

#include <string_view>

#include "platform/seam/page_requests.hpp"

namespace tovrel::ui {

// What the host answers when a page asks something of the user, the same for
// every web view: its own windows' and the plain windows pages open.

// No dialog is ever shown: each call returns at once what a dismissed dialog
// returns. Confirm gives false, prompt null, and a page asking to be kept
// by beforeunload is kept.
platform::ScriptDialogAnswer answer_script_dialog(const platform::ScriptDialog& dialog);

// A file input opens the system's chooser.
platform::FileChooserDecision decide_file_chooser(const platform::FileChooserRequest& request);

// The camera and microphone are the user's to give, asked each time; the
// host grants nothing else.
platform::PermissionDecision decide_permission(const platform::PermissionRequest& request);

// The host saves nothing to disk.
bool should_allow_download(std::string_view uri);

}  // namespace tovrel::ui
